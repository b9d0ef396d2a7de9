// velconv: for now, describes the database files it is given.
#include <cstdio>
#include <iostream>
#include <optional>

#include "engine/DatabaseInfo.h"

namespace {

class ConsoleUi : public vel::EngineUi {
public:
    void ShowEngineError(const std::string& message) override { std::cerr << message; }
    void SetStatus(const std::string&) override {}
    std::optional<std::string> AskPassword() override { return std::nullopt; }
    void ShowMessage(const std::string& text, const std::string& caption) override {
        std::cerr << caption << ": " << text << "\n";
    }
};

}  // namespace

int main(int argc, char** argv) {
    ConsoleUi ui;
    vel::Engine engine(ui);
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::string text = vel::DescribeDatabase(engine, argv[i]);
        if (text.empty()) status = 1;
        std::cout << text;
    }
    return status;
}
