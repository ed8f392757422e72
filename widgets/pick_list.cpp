// Drawing the pick list's frame, painting its items, highlight bar and
// thumb, and moving through the list one item at a time.
#include "widgets/pick_list.h"

#include <algorithm>

#include "console/errors.h"
#include "console/keys.h"
#include "console/values.h"
#include "widgets/next_key.h"

namespace sweatly {
namespace {

// Code page 437 characters of the list.
constexpr int kTopLeft = 201;     // ╔
constexpr int kBottomLeft = 200;  // ╚
constexpr int kEdge = 205;        // ═, top and bottom edges
constexpr int kTrack = 186;       // ║, left edge and the scroll bar's track
constexpr int kDownArrow = 25;    // ↓, top of the scroll bar, pointing into the track
constexpr int kUpArrow = 24;      // ↑, bottom of the scroll bar, pointing into the track
constexpr int kThumb = 177;       // ▒
constexpr int kBlank = 32;        // the interior and the fill after each item

enum class Move { kNone, kUp, kDown, kPick, kCancel };

// A two-character key is told by its scan code alone; a one-character key
// by its code. Everything else repaints the list unchanged.
Move MoveOf(const Text& key) {
  if (TextLength(key) == 2) {
    const auto scan_code = static_cast<uint8_t>(key[1]);
    if (scan_code == scan::kUp) return Move::kUp;
    if (scan_code == scan::kDown) return Move::kDown;
    return Move::kNone;
  }
  switch (CharCode(key)) {
    case code::kEnter:
      return Move::kPick;
    case code::kEsc:
      return Move::kCancel;
    case '~':  // tilde moves up, like the Up arrow
      return Move::kUp;
    case '`':  // grave accent moves down, like the Down arrow
      return Move::kDown;
    default:
      return Move::kNone;
  }
}

class List {
 public:
  List(Console& console, const PickListLayout& layout, int16_t item_count,
       std::span<const Text> items)
      : console_(console),
        layout_(layout),
        item_count_(item_count),
        items_(items),
        rows_(std::min(layout.visible_rows, item_count)),
        bottom_row_(layout.top_row + layout.visible_rows + 1),
        scroll_column_(layout.left_column + layout.list_width + 2),
        thumb_row_(layout.top_row + 1) {}

  void DrawFrame() {
    SetNormal();
    for (int row = layout_.top_row; row <= bottom_row_; ++row) {
      for (int column = layout_.left_column; column <= scroll_column_; ++column) {
        console_.SetCursor(row, column);
        console_.ShowCursor(0);
        DrawFrameCell(row, column);
      }
    }
  }

  // The title goes into the top edge, centred, only when it leaves at least
  // two edge cells on either side.
  void DrawTitle(const Text& title) {
    const int length = TextLength(title);
    if (length + 4 > layout_.list_width) return;
    const int column = StoreInt16(layout_.left_column + 1 + (layout_.list_width - length) / 2.0L);
    SetNormal();
    console_.SetCursor(layout_.top_row, column);
    console_.WriteText(title);
  }

  void Paint() {
    for (int k = 1; k <= rows_; ++k) {
      console_.SetCursor(layout_.top_row + k, layout_.left_column + 1);
      SetNormal();
      WriteItem(top_index_ + k - 1);
    }
    console_.SetCursor(layout_.top_row + window_row_, layout_.left_column + 1);
    SetHighlight();
    WriteItem(selection_index_);
    PaintThumb();
  }

  void MoveDown() {
    ++selection_index_;
    ++window_row_;
    if (selection_index_ > item_count_) {
      Bell();
      selection_index_ = item_count_;
    }
    window_row_ = std::min(window_row_, rows_);
    if (selection_index_ > top_index_ + rows_ - 1) ++top_index_;
  }

  void MoveUp() {
    --selection_index_;
    --window_row_;
    if (selection_index_ < 1) {
      Bell();
      selection_index_ = 1;
    }
    window_row_ = std::max(window_row_, 1);
    if (top_index_ > selection_index_) --top_index_;
  }

  int SelectionIndex() const { return selection_index_; }

 private:
  void SetNormal() { console_.SetColor(layout_.normal_foreground, layout_.normal_background); }
  void SetHighlight() {
    console_.SetColor(layout_.highlight_foreground, layout_.highlight_background);
  }
  void Write(int code) { console_.WriteText(CharText(code)); }
  void Bell() { Write(code::kBell); }

  // The first rule that holds picks the character; the arrows are drawn in
  // the highlight colours.
  void DrawFrameCell(int row, int column) {
    const bool top = row == layout_.top_row;
    const bool bottom = row == bottom_row_;
    const bool left = column == layout_.left_column;
    const bool scroll = column == scroll_column_;
    if (top && left) {
      Write(kTopLeft);
    } else if (top && scroll) {
      WriteArrow(kDownArrow);
    } else if (bottom && left) {
      Write(kBottomLeft);
    } else if (bottom && scroll) {
      WriteArrow(kUpArrow);
    } else if (left || scroll) {
      Write(kTrack);
    } else {
      Write(top || bottom ? kEdge : kBlank);
    }
  }

  void WriteArrow(int code) {
    SetHighlight();
    Write(code);
    SetNormal();
  }

  // The item's text and the blanks that fill its row to list_width + 1
  // cells; a longer text makes the fill count negative, which is error 5.
  void WriteItem(int index) {
    const Text& text = Item(index);
    console_.WriteText(text);
    console_.WriteText(RepeatChar(layout_.list_width - TextLength(text) + 1, kBlank));
  }

  const Text& Item(int index) const {
    if (index < 1 || index > static_cast<int>(items_.size())) RaiseError(kErrorIndexOutOfRange);
    return items_[index - 1];
  }

  // The thumb stands at the share of the list that lies up to the selection.
  void PaintThumb() {
    console_.SetCursor(thumb_row_, scroll_column_);
    SetNormal();
    Write(kTrack);
    // An empty list would divide by zero here, which stops the program.
    if (item_count_ == 0) RaiseError(kErrorDivisionByZero);
    const double share = static_cast<double>(selection_index_) / item_count_;
    const int offset = std::clamp<int>(StoreInt16(share * rows_), 1, rows_);
    thumb_row_ = layout_.top_row + offset;
    console_.SetCursor(thumb_row_, scroll_column_);
    SetHighlight();
    Write(kThumb);
  }

  Console& console_;
  const PickListLayout& layout_;
  int item_count_;
  std::span<const Text> items_;
  int rows_;  // item rows in use: no more than there are items
  int bottom_row_;
  int scroll_column_;
  int selection_index_ = 1;
  int top_index_ = 1;   // the item shown in the first item row
  int window_row_ = 1;  // the item row holding the highlight
  int thumb_row_;
};

}  // namespace

void PickList(Console& console, const PickListLayout& layout, int16_t item_count,
              int16_t& selection, const Text& title, std::span<const Text> items) {
  List list(console, layout, item_count, items);
  list.DrawFrame();
  list.DrawTitle(title);
  list.Paint();
  for (;;) {
    switch (MoveOf(NextKey(console))) {
      case Move::kPick:
        selection = static_cast<int16_t>(list.SelectionIndex());
        return;
      case Move::kCancel:
        selection = -1;
        return;
      case Move::kUp:
        list.MoveUp();
        break;
      case Move::kDown:
        list.MoveDown();
        break;
      case Move::kNone:
        break;
    }
    list.Paint();
  }
}

}  // namespace sweatly
