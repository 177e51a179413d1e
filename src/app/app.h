#pragma once
// quorvale: options -> the chosen frontend -> the program.
// The program itself takes nothing from the command line or the environment;
// the app around it does: where the data files live, where printed lines go,
// and how the screen is shown.

namespace quorvale {

// The whole program from its command line; returns the exit status.
int runApp(int argc, char** argv);

}  // namespace quorvale
