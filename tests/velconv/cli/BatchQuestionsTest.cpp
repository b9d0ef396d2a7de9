// A batch into an output folder whose outputs exist asks its overwrite questions on
// the thread that started it, one at a time: a window's dialog can be shown only on
// that thread, and a question from a worker would leave it waiting for ever.
#include <gtest/gtest.h>

#include <mutex>
#include <sstream>
#include <thread>

#include "support/TestEnvironment.h"
#include "velconv/cli/Program.h"
#include "velconv/support/FakeUsers.h"
#include "velconv/support/ScriptedDialogs.h"

namespace {

// Answers Yes to every question and notes the thread that asked it.
class ThreadNotingDialogs : public ScriptedDialogs {
public:
    vel::MessageAnswer Message(const std::string& text, const std::string& caption, vel::MessageIcon icon,
                               vel::MessageButtons buttons) override {
        std::lock_guard lock(mutex_);
        if (buttons != vel::MessageButtons::Ok) askedOn.push_back(std::this_thread::get_id());
        answers.push_back(vel::MessageAnswer::Yes);
        return ScriptedDialogs::Message(text, caption, icon, buttons);
    }
    void ShowStatus(const std::string&) override {}
    void ShowProgress(const std::string&) override {}

    std::vector<std::thread::id> askedOn;

private:
    std::mutex mutex_;
};

TEST(BatchQuestionsTest, AreAskedOnTheThreadThatStartedTheBatch) {
    TempDir dir;
    std::vector<std::string> args{"import"};
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        WriteFile(dir.File(std::string(name) + ".csv"), std::string("Name\r\n") + name + "\r\n");
        args.push_back(dir.File(std::string(name) + ".csv"));
    }
    args.insert(args.end(), {"--output-dir", dir.File("out")});
    ThreadNotingDialogs dialogs;
    FakeUsers users;
    std::ostringstream out, err;
    vel::ProgramContext context{dialogs, users, dir.File("VX.INI"), out, err};
    ASSERT_EQ(vel::RunProgram(args, context), 0) << err.str();
    EXPECT_TRUE(dialogs.askedOn.empty());
    // Every output exists now: each file asks whether to replace it.
    EXPECT_EQ(vel::RunProgram(args, context), 0) << err.str();
    ASSERT_EQ(dialogs.askedOn.size(), 6u);
    for (const auto& thread : dialogs.askedOn) EXPECT_EQ(thread, std::this_thread::get_id());
}

}  // namespace
