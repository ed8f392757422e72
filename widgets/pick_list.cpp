// Drawing the pick list's frame, painting its items, highlight bar and
// thumb, and moving through the list one item at a time.
#include "widgets/pick_list.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "console/draw_box.h"
#include "console/errors.h"
#include "console/keys.h"
#include "console/values.h"
#include "widgets/key_bindings.h"
#include "widgets/next_key.h"

namespace sweatly {

// The places this file raises errors from (console/error_places.h).
using enum ErrorPlace;

namespace {

// Code page 437 characters of the list.
constexpr uint8_t kTrack = 186;  // ║, left edge and the scroll bar's track
constexpr uint8_t kThumb = 177;  // ▒
constexpr uint8_t kBlank = 32;   // the interior and the fill after each item

// The frame: a double line whose right edge is the scroll bar, with an
// arrow at either end pointing into the track, in the highlight colours.
constexpr BoxPieces kFramePieces{
    .top_left = {201},                                // ╔
    .horizontal = {205},                              // ═
    .top_right = {.code = 25, .highlight = true},     // ↓
    .vertical = {kTrack},                             // ║
    .interior = {kBlank},                             // blank
    .bottom_left = {200},                             // ╚
    .bottom_right = {.code = 24, .highlight = true},  // ↑
};

enum class Move { kNone, kUp, kDown, kPick, kCancel };

// The list's keys.
const std::array<KeyBinding<Move>, 6>& MoveKeys() {
  static const std::array<KeyBinding<Move>, 6> keys{{
      {CharacterKey(code::kEnter), Move::kPick},  // Enter: the highlighted item is picked
      {CharacterKey(code::kEsc), Move::kCancel},  // Esc: nothing is picked
      {ExtendedKey(scan::kUp), Move::kUp},        // Up: one item up
      {CharacterKey('~'), Move::kUp},             // tilde: like Up
      {ExtendedKey(scan::kDown), Move::kDown},    // Down: one item down
      {CharacterKey('`'), Move::kDown},           // grave accent: like Down
  }};
  return keys;
}

// A two-character key is told by its scan code alone, any other by its
// character: a key text is one character or code 0 and a scan code, so the
// whole text tells it. Keys the list does not know repaint it unchanged.
Move MoveOf(const Text& key) {
  const Move* move = FindKey(MoveKeys(), key);
  return move != nullptr ? *move : Move::kNone;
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
        thumb_row_(layout.top_row + 1),
        blanks_(static_cast<std::size_t>(std::max(layout.list_width + 1, 0)), char(kBlank)),
        filled_items_(FilledItems()) {}

  void DrawFrame() {
    DrawBox(console_, kFramePieces,
            BoxArea{layout_.top_row, layout_.left_column, bottom_row_, scroll_column_},
            BoxColors{layout_.normal_foreground, layout_.normal_background,
                      layout_.highlight_foreground, layout_.highlight_background});
  }

  // The title goes into the top edge, centred, only when it leaves at least
  // two edge cells on either side.
  void DrawTitle(const Text& title) {
    const int length = TextLength(title);
    if (length + 4 > layout_.list_width) return;
    const int column = StoreInt16(layout_.left_column + 1 + (layout_.list_width - length) / 2.0L,
                                  kListTitleColumn);
    SetNormal();
    console_.SetCursor(layout_.top_row, column, kListTitleCursor);
    console_.WriteText(title);
  }

  // The item rows in the normal colours, then the highlight bar over one of
  // them, then the thumb. A row that already shows the same item in the same
  // colours is left alone: writing it again would store the cells it holds,
  // and the thumb's writes after it leave the cursor and the colours as
  // they would be.
  void Paint() {
    // When nothing has moved since the last painting (a key the list
    // ignores), painting again would store the cells the screen holds and
    // leave the cursor and the colours where that one left them: nothing
    // has written since.
    const PaintedList now{top_index_, window_row_, selection_index_};
    if (now == last_painted_) return;
    PaintRows();
    PaintThumb();
    console_.MarkSelection(layout_.top_row + window_row_, layout_.left_column + 1);
    last_painted_ = now;
  }

  void PaintRows() {
    // The colours are set before the first row painted; writing a row
    // leaves them so for the next.
    bool normal_set = false;
    for (int k = 1; k <= rows_; ++k) {
      const PaintedRow normal{top_index_ + k - 1, false};
      const PaintedRow& painted = painted_[static_cast<std::size_t>(k - 1)];
      if (painted == normal || (k == window_row_ && painted == Highlighted())) continue;
      console_.SetCursor(layout_.top_row + k, layout_.left_column + 1, kListRowCursor);
      if (!std::exchange(normal_set, true)) SetNormal();
      WriteItem(normal.item);
      painted_[static_cast<std::size_t>(k - 1)] = normal;
    }
    // With no items in use (an empty list, an error below) the bar still goes
    // on the first item row.
    PaintedRow* const bar =
        window_row_ <= rows_ ? &painted_[static_cast<std::size_t>(window_row_ - 1)] : nullptr;
    if (bar == nullptr || *bar != Highlighted()) {
      console_.SetCursor(layout_.top_row + window_row_, layout_.left_column + 1,
                         kListHighlightCursor);
      SetHighlight();
      WriteItem(selection_index_);
      if (bar != nullptr) *bar = Highlighted();
    }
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
  void SetNormal() {
    console_.SetColor(layout_.normal_foreground, layout_.normal_background, kListNormalColors);
  }
  void SetHighlight() {
    console_.SetColor(layout_.highlight_foreground, layout_.highlight_background,
                      kListHighlightColors);
  }
  void Write(uint8_t code) {
    const char character = static_cast<char>(code);
    console_.WriteText(std::string_view(&character, 1));
  }
  // The bell is written like text: from a pending cursor (a scroll column
  // in column 80, the thumb on row 24 or 25) it scrolls the screen, so the
  // rows are painted again in full afterwards.
  void Bell() {
    Write(code::kBell);
    last_painted_ = PaintedList{};
    std::fill(painted_.begin(), painted_.end(), PaintedRow{});
  }

  // The item's text and the blanks that fill its row to list_width + 1
  // cells; a longer text makes the fill count negative, which is error 5.
  // The blanks are a part of one text made once.
  void WriteItem(int index) {
    const Text& text = Item(index);
    const Text& filled = filled_items_[static_cast<std::size_t>(index - 1)];
    if (!filled.empty()) {
      console_.WriteText(filled);
      return;
    }
    console_.WriteText(text);
    const int fill = layout_.list_width - TextLength(text) + 1;
    if (fill < 0) RaiseError(kErrorIllegalArgument, kListItemTooLong);
    console_.WriteText(std::string_view(blanks_).substr(0, static_cast<std::size_t>(fill)));
  }

  // Each item's text with its fill, for writing as one text where that
  // comes to the same as the two writes: the text holds only glyphs (no
  // control code moves the cursor or rings between them), its fill is not
  // negative, and the whole row ends before the screen's edge (neither
  // write would start a new line first). Empty where not.
  std::vector<Text> FilledItems() const {
    std::vector<Text> filled(items_.size());
    if (layout_.left_column + layout_.list_width + 1 > ScreenState::kColumns) return filled;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const Text& text = items_[i];
      const int fill = layout_.list_width - TextLength(text) + 1;
      const bool glyphs = std::all_of(text.begin(), text.end(),
                                      [](char c) { return static_cast<uint8_t>(c) >= kBlank; });
      if (fill >= 0 && glyphs) filled[i] = text + blanks_.substr(0, static_cast<std::size_t>(fill));
    }
    return filled;
  }

  const Text& Item(int index) const {
    if (index < 1 || index > static_cast<int>(items_.size()))
      RaiseError(kErrorIndexOutOfRange, kListItemIndex);
    return items_[index - 1];
  }

  // The thumb stands at the share of the list that lies up to the selection.
  void PaintThumb() {
    console_.SetCursor(thumb_row_, scroll_column_, kListThumbErase);
    SetNormal();
    Write(kTrack);
    // An empty list would divide by zero here, which stops the program.
    if (item_count_ == 0) RaiseError(kErrorDivisionByZero, kListNoItems);
    const double share = static_cast<double>(selection_index_) / item_count_;
    const int offset = std::clamp<int>(StoreInt16(share * rows_, kListThumbOffset), 1, rows_);
    thumb_row_ = layout_.top_row + offset;
    console_.SetCursor(thumb_row_, scroll_column_, kListThumbDraw);
    SetHighlight();
    Write(kThumb);
  }

  // What an item row shows: an item (0 for nothing yet), highlighted or not.
  struct PaintedRow {
    int item = 0;
    bool highlighted = false;
    bool operator==(const PaintedRow&) const = default;
  };
  PaintedRow Highlighted() const { return PaintedRow{selection_index_, true}; }
  // The state a painting of the rows showed; item 0 before the first.
  struct PaintedList {
    int top_index = 0;
    int window_row = 0;
    int selection_index = 0;
    bool operator==(const PaintedList&) const = default;
  };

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
  const Text blanks_;                     // list_width + 1 blanks, the longest fill
  const std::vector<Text> filled_items_;  // FilledItems, made once
  PaintedList last_painted_;
  std::vector<PaintedRow> painted_ =
      std::vector<PaintedRow>(static_cast<std::size_t>(std::max(rows_, 0)));
};

}  // namespace

void PickList(Console& console, const PickListLayout& layout, int16_t item_count,
              int16_t& selection, const Text& title, std::span<const Text> items) {
  List list(console, layout, item_count, items);
  // Once the list has returned nothing is being chosen: the hidden cursor
  // rests where the next writes leave it.
  struct SelectionEnd {
    Console& console;
    ~SelectionEnd() { console.MarkSelection(0, 0); }
  } selection_end{console};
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
