// Hands arbitrary bytes to a fresh catalogue's menu loop as its keyboard,
// twice. With a screen that takes everything, the loop must return for every
// input (a spin is caught by the fuzzer's timeout), leak nothing, and end
// what it wrote with an end of line. With a screen that fails part way, at a
// point that the first byte chooses, it must stop there: the same bytes up
// to the failure, and nothing read after it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Catalogo.h"
#include "captura.h"
#include "funcoes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  const std::string entrada(reinterpret_cast<const char*>(dados), tamanho);
  std::string saida;
  {
    EntradaSimulada teclado(entrada);
    CapturaSaida ecra;
    Catalogo().processaCatalogo();
    if (estadoDialogo() == Estado::saidaFalhou || estadoDialogo() == Estado::entradaFalhou) {
      std::abort();
    }
    saida = ecra.texto();
  }
  if (saida.rfind("a carregar lista de Publicacoes ...\n", 0) != 0 || saida.back() != '\n') {
    std::abort();
  }

  const size_t limite = tamanho == 0 ? 0 : saida.size() * dados[0] / 256;
  EntradaSimulada teclado(entrada);
  std::streamoff lidosNaFalha = -1;
  SaidaLimitada ecra(limite, [&] { lidosNaFalha = teclado.consumidos(); });
  Catalogo().processaCatalogo();
  if (estadoDialogo() != Estado::saidaFalhou || ecra.texto() != saida.substr(0, limite) ||
      teclado.consumidos() != lidosNaFalha) {
    std::abort();
  }
  return 0;
}
