// The message box answered from SORV_MSGBOX_ANSWER or by a presenter, its lines in the
// trace and on the standard error.
#include <gtest/gtest.h>

#include "device/platform/msgbox.h"
#include "tests/support/temp_root.h"

namespace sorv::platform {
namespace {

// Each case sets the answer variable (or leaves it unset) and checks both the returned id and the
// one trace line. An answer the style has no button for falls back: "no" on OK/Cancel gives
// Cancel, and either answer on an OK box gives OK. "fail", unset and uppercase "YES" all give
// kMsgBoxFailed, so the match is case-sensitive.
TEST(MessageBox, AnswerPressesTheButtonTheBoxHas) {
  struct Case {
    const char* answer;  // nullptr: unset
    uint32_t style;
    int32_t result;
  };
  const Case cases[] = {
      {"yes", kMbYesNo | kMbIconQuestion, kIdYes}, {"no", kMbYesNo, kIdNo},
      {"yes", kMbYesNoCancel, kIdYes},             {"no", kMbOkCancel, kIdCancel},
      {"yes", kMbOk | kMbIconExclamation, kIdOk},  {"no", kMbOk, kIdOk},
      {"fail", kMbYesNo, kMsgBoxFailed},           {nullptr, kMbYesNo, kMsgBoxFailed},
      {"YES", kMbYesNo, kMsgBoxFailed},
  };
  for (const Case& c : cases) {
    test::TempRoot root;
    ASSERT_TRUE(root.active());
    if (c.answer != nullptr) setenv("SORV_MSGBOX_ANSWER", c.answer, 1);
    EXPECT_EQ(messageBox("Quit?\n\"Really\"", "Sorvantel 2009", c.style), c.result)
        << (c.answer ? c.answer : "unset") << " style " << c.style;
    // The trace tail prints the style in hex and the result in decimal; kMbYesNo, for example,
    // appears as style=0x4, as the next test's trace line shows.
    char tail[48];
    std::snprintf(tail, sizeof tail, " style=0x%X result=%d", c.style, c.result);
    // The expected line quotes the caption and text and escapes the newline as \n and the quotes
    // as \", so a multi-line message still takes exactly one trace line.
    EXPECT_EQ(root.traceLines(), (std::vector<std::string>{
                                     "msgbox caption=\"Sorvantel 2009\" text=\"Quit?\\n\\\"Really\\\"\"" +
                                     std::string(tail)}));
  }
}

// Counts presenter calls, so the test can show the presenter is consulted only when the variable
// is unset.
int32_t gPresented = 0;
int32_t pressesNo(const std::string&, const std::string&, uint32_t) {
  gPresented++;
  return kIdNo;
}

// With a presenter installed, an unset variable is answered by it (No), while "yes" and "fail"
// come from the variable without calling it. In all three cases "caption: text" goes to stderr,
// and the trace records the result actually returned.
TEST(MessageBox, APresenterAnswersOnlyWhileTheVariableIsUnsetAndTheLinesStay) {
  setMessageBoxPresenter(pressesNo);
  for (const char* answer : {static_cast<const char*>(nullptr), "yes", "fail"}) {
    test::TempRoot root;
    if (answer != nullptr) setenv("SORV_MSGBOX_ANSWER", answer, 1);
    gPresented = 0;
    testing::internal::CaptureStderr();
    const int32_t result = messageBox("Saved?", "Sorvantel 2009", kMbYesNo);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Sorvantel 2009: Saved?\n");
    // Unset gives kIdNo from the presenter, "yes" gives kIdYes, and "fail" gives kMsgBoxFailed.
    const int32_t expected = answer == nullptr ? kIdNo : answer[0] == 'y' ? kIdYes : kMsgBoxFailed;
    EXPECT_EQ(result, expected) << (answer ? answer : "unset");
    EXPECT_EQ(gPresented, answer == nullptr ? 1 : 0);
    EXPECT_EQ(root.traceLines(), (std::vector<std::string>{"msgbox caption=\"Sorvantel 2009\" text=\"Saved?\" style=0x4 result=" +
                                                           std::to_string(expected)}));
  }
  // Removing the presenter keeps later tests from having unanswered boxes pressed No.
  setMessageBoxPresenter(nullptr);
}

}  // namespace
}  // namespace sorv::platform
