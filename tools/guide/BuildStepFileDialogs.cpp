#include "BuildStepFileDialogs.h"

#include <utility>

QString BuildStepFileDialogs::TakeAnswer() {
    return std::exchange(answer_, QString());
}

QString BuildStepFileDialogs::GetOpenFileName(QWidget* /*owner*/, const QString& /*caption*/,
                                              const QString& /*folder*/, const QString& filter) {
    offered_ = filter;
    return TakeAnswer();
}

QString BuildStepFileDialogs::GetSaveFileName(QWidget* /*owner*/, const QString& /*caption*/,
                                              const QString& /*path*/, const QString& /*filter*/,
                                              const QString& /*defaultSuffix*/,
                                              const QString& /*quoteRefusal*/) {
    // Only open choosers are probed: nothing is ever saved.
    TakeAnswer();
    return {};
}

QString BuildStepFileDialogs::GetExistingDirectory(QWidget* /*owner*/, const QString& /*caption*/,
                                                   const QString& /*folder*/) {
    TakeAnswer();
    return {};
}
