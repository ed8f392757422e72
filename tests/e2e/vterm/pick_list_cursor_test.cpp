// Where the terminal's hidden cursor rests in the pick list: screen readers
// and braille displays follow it, so after every frame it stands on the
// first cell of the highlighted item, as the terminal shows the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "host/terminal/render/renderer.h"
#include "tests/e2e/vterm/emulator.h"
#include "tests/support/test_console.h"
#include "widgets/pick_list.h"

namespace sweatly {
namespace {

constexpr PickListLayout kLayout{
    .top_row = 6, .left_column = 28, .visible_rows = 10, .list_width = 24};
constexpr int kFirstItemRow = 7;
constexpr int kItemColumn = 29;

// A test host that hands out each key only once a frame has been shown, as
// keys typed one at a time come, and whose every frame goes through the
// renderer to the emulator;
// after each one it notes the row the emulator shows the highlight bar on
// (its first item cell on light grey) and where the cursor is.
class ShownOnEmulator : public TestHost {
 public:
  struct Seen {
    int highlight_row = 0;
    int cursor_row = 0;
    int cursor_column = 0;
    bool cursor_visible = false;
  };

  ShownOnEmulator() { renderer_.Resize(25, 80); }

  void Present(const ScreenState& screen) override {
    TestHost::Present(screen);
    std::string out;
    renderer_.Frame(screen, out);
    emulator_.Feed(out);
    Seen seen{0, emulator_.CursorRow(), emulator_.CursorColumn(), emulator_.CursorVisible()};
    for (int row = kFirstItemRow; row < kFirstItemRow + kLayout.visible_rows; ++row) {
      // Light grey is basic colour 7, or black shown in reverse video.
      const VTermScreenCell cell = emulator_.CellAt(row, kItemColumn);
      const VTermColor& background = cell.attrs.reverse ? cell.fg : cell.bg;
      if (VTERM_COLOR_IS_INDEXED(&background) && background.indexed.idx == 7)
        seen.highlight_row = row;
    }
    seen_.push_back(seen);
    shown_ = true;
  }

  Key TakeKey() override {
    if (!shown_) return {};
    shown_ = false;
    return TestHost::TakeKey();
  }

  const std::vector<Seen>& seen() const { return seen_; }

 private:
  Renderer renderer_{RenderOptions{ColorMode::kBasic16, GlyphMode::kUnicode, true}};
  testing::Emulator emulator_{25, 80, true};
  std::vector<Seen> seen_;
  bool shown_ = false;  // a frame has been shown since the last key
};

TEST(PickListCursor, RestsOnTheHighlightedItemAfterEveryMoveAndScroll) {
  ShownOnEmulator host;
  Console console(host.Ports());
  std::vector<Text> items;
  for (int i = 1; i <= 20; ++i) items.push_back("Item " + std::to_string(i));
  // Down through the list and past its end, back up past its start: moves of
  // the highlight, scrolls both ways and the bells at either end.
  for (int i = 0; i < 21; ++i) host.PushKey(ExtendedKey(scan::kDown));
  for (int i = 0; i < 21; ++i) host.PushKey(ExtendedKey(scan::kUp));
  host.PushKey(CharacterKey(code::kEnter));
  host.idle_waits = 100;
  int16_t selection = 0;
  PickList(console, kLayout, 20, selection, "[ Pick ]", items);
  EXPECT_EQ(selection, 1);
  ASSERT_GE(host.seen().size(), 43u);  // the first frame and one per key
  for (size_t frame = 0; frame < host.seen().size(); ++frame) {
    const ShownOnEmulator::Seen& seen = host.seen()[frame];
    ASSERT_NE(seen.highlight_row, 0) << "frame " << frame;
    EXPECT_FALSE(seen.cursor_visible) << "frame " << frame;
    EXPECT_EQ(seen.cursor_row, seen.highlight_row) << "frame " << frame;
    EXPECT_EQ(seen.cursor_column, kItemColumn) << "frame " << frame;
  }
}

}  // namespace
}  // namespace sweatly
