#include "App.h"

int main(int argc, char** argv) { return sandbox::RunApp(argc, argv); }
