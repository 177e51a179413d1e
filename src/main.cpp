// quorvale: the app (src/app/) reads the command line, chooses a frontend
// and runs the program on it.
#include "app/app.h"

int main(int argc, char** argv) { return quorvale::runApp(argc, argv); }
