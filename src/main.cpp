// The entry point: runs the menu on the console, then gives the exit status.
#include <cstdio>
#include <iostream>
#include <new>

#include "Catalogo.h"
#include "Consola.h"

int main() {
  // std::cout through the console's output buffer, to C's stdout; std::cin
  // reads C's stdin as the streams do by default, and each read flushes
  // std::cout itself, so std::cin need not.
  BufferDeSaida saida(std::cout, stdout);
  std::cin.tie(nullptr);

  try {
    Catalogo publs;
    publs.processaCatalogo();
  } catch (const std::bad_alloc&) {
    // Out of memory anywhere (a line too long, say): what was written
    // stands, and the dialogue ends as on any other failure.
    return terminaSemMemoria();
  }
  return terminaDialogo();
}
