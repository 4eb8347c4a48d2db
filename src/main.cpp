#include <unistd.h>

#include <iostream>

#include "Catalogo.h"
#include "SaidaConsola.h"

int main() {
  // The program reads and writes only through std::cin and std::cout, so the
  // streams need not keep step with C stdio. std::cout writes through a plain
  // buffer that reaches the screen at each end of line and before each read.
  std::ios::sync_with_stdio(false);
  SaidaConsola saida(std::cout, STDOUT_FILENO);

  Catalogo publs;
  publs.processaCatalogo();
  return 0;
}
