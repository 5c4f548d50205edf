#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/base/run_local.h"

namespace {

/// Tests without a world leave run-local state too.
class EndRunAfterEachTest final : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& /*test*/) override { Engine::EndRun(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<EndRunAfterEachTest>().release());
    Engine::Log::SetConsole(Engine::Log::Console::None);
    return RUN_ALL_TESTS();
}
