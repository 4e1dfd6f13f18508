#pragma once

#include "core/SharedTextNumbers.h"
#include "platform/FormDialog.h"

class QKeyEvent;

// Asks whether Save As writes a data file or a source file. Only a model that offers source files
// shows it; the answer is read after the dialog closed with OK.
class CSaveTypeDlg : public FormDialog {
    Q_OBJECT

public:
    static constexpr int kDataFileButton = 1376;
    static constexpr int kSourceFileButton = 1377;
    static constexpr int kQuestionText = 1298;

    static constexpr int kQuestionTextNumber = 10026090;
    static constexpr int kDataFileTextNumber = text_number::kDataFile;
    static constexpr int kSourceFileTextNumber = 10038002;

    static constexpr int kHelpTopic = 81920;
    static constexpr int kHelpCommand = 15;

    // Answers.
    static constexpr int kNoAnswer = -1;
    static constexpr int kSourceFile = 0;
    static constexpr int kDataFile = 1;

    explicit CSaveTypeDlg(QWidget* parent = nullptr);

    int GetAnswer() const { return answer_; }

protected:
    void OnInitDialog() override;
    bool OnCommand(int id, int notification) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int answer_ = kNoAnswer;
};
