// The entry point: runs the menu on the console, then gives the exit status.
#include <cstdio>
#include <iostream>

#include "Catalogo.h"
#include "Consola.h"

int main() {
  // std::cout writes through the console's buffer, which reaches the screen
  // through C's stdout at each end of line and before each read. std::cin
  // keeps reading through C's stdin, as the streams do by default: C stdio
  // then sees every read error, and leaves what was not read to the next
  // reader of a file.
  Consola consola(std::cout, stdout);
  // Each read flushes std::cout itself, so std::cin need not flush it again.
  std::cin.tie(nullptr);

  Catalogo publs;
  publs.processaCatalogo();
  return terminaDialogo();
}
