#pragma once

#include "engine/base/setting.h"
#include "framework/animation/action_manager.h"
#include "framework/core/base_command.h"
#include "support/web_server.h"
#include "support/world_test.h"

namespace Testing {

/// A world whose content host is nginx on loopback, serving the tree that `Put` fills.
class ContentTest : public WorldTest {
protected:
    explicit ContentTest(const std::string& directives = {}) : server(directives) { StartOnServer(); }

    void Relaunch() {
        WorldTest::Relaunch();
        StartOnServer();
    }

    /// Runs the command until it reports.
    Norvane::BaseCommand::Result Run(const std::shared_ptr<Norvane::BaseCommand>& command, float seconds = 30) {
        command->result = Norvane::BaseCommand::Result::NotSet;
        command->Run();
        EXPECT_TRUE(StepUntil([&] { return command->result != Norvane::BaseCommand::Result::NotSet; }, seconds))
            << command->ToString() << " never reported";
        return command->result;
    }

    WebServer server;

private:
    void StartOnServer() {
        server.Trust();
        Engine::Settings::Set("content", server.Url());
        Spawn<Norvane::ActionManager>();  // for the timers of retries and start delays
    }
};

}  // namespace Testing
