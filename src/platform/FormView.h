#pragma once

#include <QWidget>

#include "platform/ControlHost.h"

class QEvent;
class QMdiSubWindow;
class QShowEvent;

// A screen's form: a widget whose controls are found by their control ids (ControlHost), built
// by the form builder from the screen's item tables. The screen overrides OnInitialUpdate to
// fill its controls, and OnCommand, OnNotify and OnAppMessage to react to them.
class FormView : public QWidget, public ControlHost {
    Q_OBJECT

public:
    explicit FormView(QWidget* parent = nullptr);

    QWidget* HostWidget() override { return this; }

    // Runs OnInitialUpdate once: the opener calls it when the screen's frame is made, and the
    // first showing calls it when nobody did.
    void InitialUpdate();
    bool IsInitialized() const { return initialized_; }
    // The Close button of every screen: asks the screen's frame to close once the click is over.
    void CloseFrame();

    // The child frame the form stands in (its scroll area lies between them); null while it has
    // none.
    QMdiSubWindow* Frame() const { return FrameOf(this); }
    static QMdiSubWindow* FrameOf(const QWidget* form);

protected:
    virtual void OnInitialUpdate() {}

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool initialized_ = false;
};
