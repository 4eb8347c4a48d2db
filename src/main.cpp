// The entry point: runs the menu on the console, then gives the exit status.
#include <cstdio>
#include <iostream>

#include "Catalogo.h"
#include "Consola.h"

int main() {
  // std::cout through the console's buffer, to C's stdout; std::cin reads
  // C's stdin as the streams do by default, and each read flushes std::cout
  // itself, so std::cin need not.
  Consola consola(std::cout, stdout);
  std::cin.tie(nullptr);

  Catalogo publs;
  publs.processaCatalogo();
  return terminaDialogo();
}
