#pragma once

#include <QImage>
#include <QPointer>

#include "platform/FormView.h"

class CKeyView;
class QLabel;

// The picture of the radio beside the key assignment screen, with the key whose row is being
// edited marked on it. The pictures are drawn here in code; the screen only displays.
class CKeyImageView final : public FormView {
    Q_OBJECT

public:
    static constexpr int kDialogId = 170;
    static constexpr int kPictureControl = 1277;
    static constexpr int kCaptionText = 10109000;
    // Picture keys without a mark: none on the first picture, none on the second.
    static constexpr int kNoKey = 0;
    static constexpr int kNoKeyOnSecondPicture = 19;
    static constexpr int kSelectorKey = 23;

    // The picture of each variant, as the drawn picture number.
    static constexpr int kFrontPicture = 1;
    static constexpr int kSidePicture = 2;
    static constexpr int kMobilePicture = 3;
    static constexpr int kCompactFrontPicture = 4;
    static constexpr int kCompactSidePicture = 5;
    static constexpr int kMobileKeypadPicture = 6;

    CKeyImageView();

    // Whether the key block's keypad byte says the keypad is fitted.
    static bool IsKeypadFlagSet();

    void SetHighlight(CKeyView* keyView, int key, bool keypad);
    void SetKey(int key);
    void ResetHighlight();

    int Key() const { return key_; }
    int DrawnPicture() const { return drawnPicture_; }
    // What the picture control shows now.
    const QImage& Picture() const { return picture_; }
    // Whether the key's mark is drawn on the picture.
    bool IsKeyMarked() const { return marked_; }

protected:
    void OnInitialUpdate() override;
    bool event(QEvent* event) override;

private:
    struct Variant;
    void ChooseVariant();
    void DrawPicture();
    void PlaceBesideKeyView();

    QPointer<QLabel> pictureControl_;
    QPointer<CKeyView> keyView_;
    int variant_ = 0;
    int key_ = kNoKey;
    bool keypad_ = false;
    int drawnPicture_ = 0;
    bool marked_ = false;
    QImage picture_;
};
