#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "fivetone/TransceiverGrid.h"
#include "ui/MyFlexGrid.h"

namespace Transceiver {

// The grid control of a setting grid. It tells its grid setting of clicks, focus and context
// menus, moves between editable cells with the arrow keys, opens the cell editor on Enter or a
// typed key, and redraws only the cells that changed.
class CTFlexGrid : public CMyFlexGrid {
    Q_OBJECT

public:
    // An Enter this soon after the previous one is a bounce, not a second Enter.
    static constexpr std::uint32_t kEnterRepeatMs = 500;

    explicit CTFlexGrid(QWidget* parent = nullptr);

    void SetOwner(CTransceiverGrid* owner) { owner_ = owner; }
    CTransceiverGrid* GetOwner() const { return owner_; }

    void SetRedrawOnly(bool on) { CMSFlexGrid::SetRedraw(on); }
    void SetRowSelect(bool on) { SetRowSelectMode(on); }

    void SetupColumns(std::span<const CTransceiverGrid::Column> columns, int headerRow);
    void SetColumnFont(int column, int kind);
    void SetRowHeaders(std::span<const std::string> texts, int column);
    // Asks the owner for the cell and redraws it when its text, editability or kind changed
    // (always when forced).
    void UpdateCell(int row, int column, bool force);
    // Right (Left) to the next (previous) editable cell, across rows, stopping at the grid's
    // end; nothing while Shift is held. Answers 1 when it moved.
    int MoveToEditableCell(int row, int column, int key);
    // Forgets what was drawn, so that the next update redraws every cell.
    void ClearCellCache() { cache_.clear(); }
    // Forgets one cell, which an editor laid over it may have blanked.
    void ForgetCell(int row, int column) { cache_.erase(std::make_pair(row, column)); }

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct DrawnCell {
        std::string text;
        bool editable = false;
        int kind = 0;
        bool operator==(const DrawnCell&) const = default;
    };

    bool OnKey(QKeyEvent& key);
    bool OnEnterKey();
    bool OnDeleteKey(QKeyEvent& key);

    CTransceiverGrid* owner_ = nullptr;
    std::map<std::pair<int, int>, DrawnCell> cache_;
    std::optional<std::uint32_t> lastEnterTime_;
};

}  // namespace Transceiver
