/*
 * Passes the command line to app::Run, whose result becomes the exit code.
 */
#include <iostream>

#include "app/cli.h"

int main(int argc, char** argv) { return app::Run(argc, argv, std::cout, std::cerr); }
