// A framed, scrolling list of texts with a scroll bar in its right edge; the
// user moves a highlight bar and picks an item with Enter or leaves with Esc.
#pragma once

#include <cstdint>
#include <span>

#include "console/colors.h"
#include "console/console.h"

namespace sweatly {

// Where a pick list stands and how it looks.
struct PickListLayout {
  int16_t top_row = 1;       // row of the frame's top edge
  int16_t left_column = 1;   // column of the frame's left edge
  int16_t visible_rows = 1;  // item rows between the top and bottom edges
  int16_t list_width = 1;    // each item row is list_width + 1 cells wide
  int16_t normal_foreground = kLightGray;
  int16_t normal_background = kBlack;
  int16_t highlight_foreground = kBlack;
  int16_t highlight_background = kLightGray;
};

// Offers items 1 to item_count of items (items[0] is item 1) and sets
// selection to the index of the item highlighted when Enter is pressed, or
// -1 on Esc. Up / tilde and Down / grave accent move one item, with the bell
// at either end; any other key repaints the list unchanged. The list stays
// drawn; on return the cursor is hidden and the highlight colours are set.
void PickList(Console& console, const PickListLayout& layout, int16_t item_count,
              int16_t& selection, const Text& title, std::span<const Text> items);

}  // namespace sweatly
