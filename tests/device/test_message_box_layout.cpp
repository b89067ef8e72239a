// The desktop box's rules: the buttons of each style, the button each key, closing or click
// presses, and a layout whose text wraps inside the box and the box inside its area.
#include <gtest/gtest.h>

#include "device/message_box_layout.h"
#include "device/platform/msgbox.h"
#include "device/stroke_font.h"

namespace sorv::message_box {
namespace {

using namespace platform;  // the box's styles and results

TEST(DesktopBox, KeysCloseAndClicksPressTheButtonsOfEachStyle) {
  constexpr BoxKey kKeys[] = {BoxKey::enter, BoxKey::escape, BoxKey::leftSoft, BoxKey::rightSoft, BoxKey::none};
  struct Case {
    uint32_t style;
    std::vector<int32_t> buttons;
    int32_t answers[5];  // to Return, Escape (and a closed window), F1, F2 and any other key
  };
  const Case cases[] = {
      {kMbOk | kMbIconExclamation, {kIdOk}, {kIdOk, kIdOk, kIdOk, kIdOk, kMsgBoxFailed}},
      {kMbOkCancel, {kIdOk, kIdCancel}, {kIdOk, kIdCancel, kIdOk, kIdCancel, kMsgBoxFailed}},
      {kMbYesNo | kMbIconQuestion, {kIdYes, kIdNo}, {kIdYes, kIdNo, kIdYes, kIdNo, kMsgBoxFailed}},
      {kMbYesNoCancel, {kIdYes, kIdNo, kIdCancel}, {kIdYes, kIdCancel, kIdYes, kIdCancel, kMsgBoxFailed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    EXPECT_EQ(buttonsOf(c.style), c.buttons);
    for (int k = 0; k < 5; k++) EXPECT_EQ(answerForKey(c.style, kKeys[k]), c.answers[k]) << "key " << k;
    EXPECT_EQ(answerForClose(c.style), c.answers[1]);
    const BoxLayout l = layoutBox("Text", "Caption", c.style, 800, 480);
    ASSERT_EQ(l.buttonRects.size(), c.buttons.size());
    for (size_t i = 0; i < c.buttons.size(); i++) {
      const BoxRect& r = l.buttonRects[i];
      EXPECT_EQ(buttonAt(l, r.x + r.w / 2, r.y + r.h / 2), c.buttons[i]) << "button " << i;
      EXPECT_EQ(buttonAt(l, r.x - 1, r.y), kMsgBoxFailed) << "beside button " << i;
    }
    EXPECT_EQ(buttonAt(l, l.textX, l.textY), kMsgBoxFailed);
  }
}

int32_t widthOf(const std::u16string& s) { return stroke_font::lineWidth(s.data(), static_cast<int32_t>(s.size())); }

TEST(DesktopBox, TextWrapsInsideTheBoxAndTheBoxInsideItsArea) {
  const std::string save =
      "Your progress cannot be saved in \\Program Files\\Kestovan\\Sorvantel 2009 (Permission denied).\n"
      "On this computer that folder is /tmp/a-rather-long-folder-name-that-cannot-fit-on-one-line-of-the-box-at-all/root.\n"
      "\nThe game goes on.";
  struct Case {
    int32_t width, height;
    size_t atMostLines;
  };
  for (const Case& c : {Case{800, 480, 40}, Case{480, 800, 60}, Case{480, 180, 3}}) {
    const BoxLayout l = layoutBox(save, "Sorvantel 2009", kMbOkCancel, c.width, c.height);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_TRUE(l.frame.x >= 0 && l.frame.y >= 0 && l.frame.x + l.frame.w <= c.width &&
                l.frame.y + l.frame.h <= c.height);
    EXPECT_TRUE(!l.lines.empty() && l.lines.size() <= c.atMostLines) << l.lines.size();
    for (const std::u16string& line : l.lines) EXPECT_LE(l.textX + widthOf(line), l.frame.x + l.frame.w);
    const BoxRect& last = l.buttonRects.back();
    EXPECT_GE(last.y, l.textY + static_cast<int32_t>(l.lines.size()) * l.linePitch) << "buttons below the text";
    EXPECT_LE(last.x + last.w, l.frame.x + l.frame.w);
  }
  // Every word stays, in its order; a word wider than a line is cut, and a blank line kept.
  const std::vector<std::u16string> lines = wrapText(u"one two three\n\nabcdefghij", 5 * 12);
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"one", u"two", u"three", u"", u"abcde", u"fghij"}));
}

TEST(DesktopBox, TextBecomesTheStrokeFontsCharacters) {
  EXPECT_EQ(strokeText("Möchtest du\tes? Čeština"), u"Mochtest du es? Cestina");
  EXPECT_EQ(strokeText("a\xE2\x82\xAC b \xC3"), u"a? b ?") << "a sign it lacks and a cut sequence";
}

}  // namespace
}  // namespace sorv::message_box
