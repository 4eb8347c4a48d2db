#include <iostream>

#include "Catalogo.h"

int main() {
  // The program reads and writes only through std::cin and std::cout, so the
  // streams need not keep step with C stdio: they buffer on their own, and a
  // write reaches the screen at each end of line and before each read.
  std::ios::sync_with_stdio(false);

  Catalogo publs;
  publs.processaCatalogo();
  return 0;
}
