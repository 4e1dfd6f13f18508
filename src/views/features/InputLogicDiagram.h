#pragma once

#include <QWidget>

#include <array>

// The picture of one input-logic row of the extended function screen: the row's name, the three
// input lines with their switches, the logic boxes and the output path. A row that is not in use
// is drawn embossed (white shadow under grey) instead of in the text colour.
class CInputLogicDiagram final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSwitchCount = 3;

    // What the picture shows.
    struct Row {
        int nameText = 0;       // the row name's text number; 0 draws no row
        bool active = false;    // the row is in use
        bool showSwitches = false;
        std::array<bool, kSwitchCount> switchesOn{};
    };

    explicit CInputLogicDiagram(QWidget* parent = nullptr);

    void SetRow(const Row& row);
    const Row& CurrentRow() const { return row_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawPicture(QPainter& painter, const QPoint& offset, const QColor& color) const;

    Row row_;
};
