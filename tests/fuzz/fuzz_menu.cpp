// Hands arbitrary bytes to a fresh catalogue's menu loop as its keyboard.
// The loop must return for every input (a spin is caught by the fuzzer's
// timeout), leak nothing, and end what it wrote with an end of line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Catalogo.h"
#include "captura.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  const std::string entrada(reinterpret_cast<const char*>(dados), tamanho);
  std::string saida;
  {
    EntradaSimulada teclado(entrada);
    CapturaSaida ecra;
    Catalogo publs;
    publs.processaCatalogo();
    saida = ecra.texto();
  }
  if (saida.rfind("a carregar lista de Publicacoes ...\n", 0) != 0 || saida.back() != '\n') {
    std::abort();
  }
  return 0;
}
