// `quorvale help [COMMAND]`: the program's help, or a subcommand's.
#include <iostream>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/say.h"
#include "app/subcommands.h"

namespace quorvale {

namespace {

// The callback runs after this function has returned, so topic is shared between the option that
// fills it and the lambdas that read it. app and run are held by reference and must outlive the
// parsing.
void addHelp(CLI::App& app, const CommonOptions&, SubcommandRun& run) {
    auto topic = std::make_shared<std::string>();
    CLI::App* help = app.add_subcommand("help", "the help of quorvale or of one of its commands");
    help->add_option("COMMAND", *topic, "export, cities, ...");
    // The text is taken while the command line is there to give it.
    help->final_callback([topic, &app, &run] {
        if (topic->empty()) {
            run = [] {
                std::cout << helpText();
                return 0;
            };
            return;
        }
        // The name is looked for in the table first, since get_subcommand throws for a name it
        // does not know. "help" itself is passed over, so `help help` ends in the line for an
        // unknown command, with status 2.
        CLI::App* command = nullptr;
        for (const Subcommand& entry : subcommands())
            if (entry.name == *topic && entry.name != "help") command = app.get_subcommand(*topic);
        if (!command) {
            run = [topic] {
                std::string names;
                for (const Subcommand& entry : subcommands())
                    if (entry.name != "help")
                        names += (names.empty() ? "" : ", ") + std::string(entry.name);
                sayError("help: no command '" + *topic + "'; the commands are " + names);
                return 2;
            };
            return;
        }
        // The closure owns a copy of the text, so run no longer depends on app when it is called.
        const std::string text = command->help();
        run = [text] {
            std::cout << text;
            return 0;
        };
    });
}

std::string helpSummary() { return "the help of quorvale or of one of its commands"; }

}  // namespace

const Subcommand helpSubcommand{"help", "quorvale help [COMMAND]", helpSummary, addHelp};

}  // namespace quorvale
