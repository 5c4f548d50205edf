/*
 * Checks how messages passed to a static call reach a text on screen, which is read after a frame
 * step. One test covers order, the dropping of old lines and a call from a second thread; the
 * other covers the limits on line length and total size.
 */
#include "tools/liveshare/output_log.h"

#include <thread>

#include "engine/base/text.h"
#include "engine/ui/text.h"
#include "support/world_test.h"

using namespace Engine;

namespace {

class OutputLogTest : public Testing::WorldTest {};

TEST_F(OutputLogTest, TheWindowShowsTheNewestLinesOfTheLogFromAnyThread) {
    // Without a window the line goes to the engine log alone.
    Brisko::OutputLog::OutputDebugMessage("before any window");
    EXPECT_THAT(log.Take(LogKind::Log), testing::ElementsAre("before any window"));

    const auto object = SceneObject::Create("OutputWindow");
    const auto window = object->Add<Brisko::OutputLog>();
    window->outputLog = object->Add<Text>();
    // With room for two lines, the third message pushes out "first".
    window->longestHistory = 2;
    Brisko::OutputLog::OutputDebugMessage("first");
    std::thread([] { Brisko::OutputLog::OutputDebugMessage("from the network"); }).join();
    Brisko::OutputLog::OutputDebugMessage("last");
    StepFrames(1);
    EXPECT_EQ(window->outputLog->text, "from the network\nlast\n");
}

TEST_F(OutputLogTest, TheWindowKeepsABoundedTailOfMessagesOfAMegabyte) {
    const auto object = SceneObject::Create("OutputWindow");
    const auto window = object->Add<Brisko::OutputLog>();
    window->outputLog = object->Add<Text>();
    // Sixty messages just under a mebibyte each took the live-share test screen to 9.2 GB.
    std::string huge;
    while (huge.size() < (1 << 20) - 4) huge += "ñ";
    for (int message = 0; message < 60; ++message)
        Brisko::OutputLog::OutputDebugMessage(Format("{0:02}:{1}", message, huge));
    StepFrames(1);

    const std::string& text = window->outputLog->text;
    // The 40 spare bytes per line leave room for the note on what was cut and for the newline.
    EXPECT_LE(text.size(), window->longestHistory * (window->longestLine + 40));
    EXPECT_TRUE(text.starts_with("00:ññ") && Contains(text, "\n59:ñ")) << text.substr(0, 80);
    const auto lines = Split(text, "\n", EmptyPieces::Drop);
    ASSERT_EQ(lines.size(), 60);
    // Cut between characters, and says how much is left out.
    EXPECT_EQ(ToUtf8(ToUtf32(lines[0])), lines[0]);
    // The kept 399 bytes are 3 for "00:" and 396 for 198 two-byte characters, so with 1048572
    // bytes in huge the line reports 1048176 bytes more.
    EXPECT_TRUE(lines[0].ends_with(Format("ñ… ({0} bytes more)", huge.size() + 3 - 399))) << lines[0].substr(380);
}

}  // namespace
