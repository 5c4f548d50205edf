/*
 * Runs FontLoader requests against a deck folder under the test's data folder and checks what
 * reaches their callbacks. Ask starts a request and hands back the string its callback fills;
 * PutBundle supplies the file to be found. Answers come with later frames, so a test asks, calls
 * StepFrames and then reads the strings.
 */
#include "content/decks/font_loader.h"

#include "engine/base/application.h"
#include "engine/storage/files.h"
#include "support/world_test.h"

using namespace Brisko;
namespace fs = std::filesystem;

namespace {

constexpr const char* deckId = "com.nq.Deck.Fonty";

class FontLoaderTest : public Testing::WorldTest {
protected:
    /// What each request was answered with: a font's name, "not a font", or nothing yet.
    std::string& Ask(const std::string& bundle, const std::string& object) {
        auto& answer = answers.emplace_back();
        // The loader is a temporary that ends with this statement, so whatever requests share has
        // to live in manager.
        FontLoader(manager).LoadFont(deckId, bundle, object, Unowned([&answer](std::shared_ptr<Font> font) {
                                         answer = font ? font->name : "not a font";
                                     }));
        return answer;
    }

    void PutBundle(const std::string& name) {
        const fs::path additions = dataFolder / deckId / "Additions";
        fs::create_directories(additions);
        fs::copy_file(Application::PackagedAssetsPath() / "fonts/avenirNext.ttf", additions / name,
                      fs::copy_options::overwrite_existing);
    }

    Ref<AssetBundleManager> manager = Spawn<AssetBundleManager>();
    // A list, because callbacks and tests hold references to its elements, which a growing vector
    // would leave dangling.
    std::list<std::string> answers;
};

TEST_F(FontLoaderTest, RequestsForOneBundleShareItsReadAndEachGetsWhatItNamed) {
    PutBundle("cardfont");
    const std::string& first = Ask("cardfont", "CardFont");
    // Case and extension differ from the first request, yet the same font has to answer.
    const std::string& second = Ask("CARDFONT", "cardfont.ttf");
    const std::string& other = Ask("cardfont", "TitleFont");
    StepFrames(10);
    EXPECT_EQ(first, "cardfont");
    EXPECT_EQ(second, "cardfont");
    EXPECT_EQ(other, "") << "the bundle holds no such font";
    EXPECT_THAT(log.Take(LogKind::Log), testing::Contains("Font loading failed!"));

    // With the file gone, the next answer can come only from what manager still holds.
    fs::remove_all(dataFolder / deckId);
    const std::string& later = Ask("cardfont", "CardFont");
    StepFrames(10);
    EXPECT_EQ(later, "cardfont") << "a loaded bundle is not read again";
}

TEST_F(FontLoaderTest, AMissingBundleFailsAndIsLookedForAgainNextTime) {
    const std::string& missing = Ask("cardfont", "cardfont");
    StepFrames(10);
    EXPECT_EQ(missing, "");
    EXPECT_THAT(log.Take(LogKind::Log), testing::Contains("Font loading failed!"));

    PutBundle("cardfont");
    const std::string& found = Ask("cardfont", "cardfont");
    StepFrames(10);
    EXPECT_EQ(found, "cardfont");

    const std::string& escaping = Ask("../cardfont", "cardfont");
    StepFrames(10);
    EXPECT_EQ(escaping, "") << "a font name is a file of the deck's own folder";
    log.Take(LogKind::Log);
}

}  // namespace
