// Hands arbitrary bytes to a fresh catalogue's menu loop as its keyboard,
// twice. Through the program's own output buffer, to a file, the loop must
// return for every input (a spin is caught by the fuzzer's timeout), leak
// nothing, and end what it wrote with an end of line. With a screen that
// fails part way, at a point that the first byte chooses, it must stop
// there: the same bytes up to the failure, and nothing read after it.
// Built with libFuzzer for fuzzing, and with replay.cpp's main, which runs
// it over given inputs in every build of the tests.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "Catalogo.h"
#include "Consola.h"
#include "captura.h"

namespace {

// What the menu loop writes for the keyboard `entrada` through the buffer
// that std::cout writes through in the program, handed to a temporary file.
std::string pelaSaidaDoPrograma(const std::string& entrada) {
  std::FILE* ficheiro = std::tmpfile();
  if (ficheiro == nullptr) std::abort();
  {
    EntradaSimulada teclado(entrada);
    BufferDeSaida saida(std::cout, ficheiro);
    Catalogo().processaCatalogo();
    if (estadoDialogo() == Estado::saidaFalhou || estadoDialogo() == Estado::entradaFalhou) {
      std::abort();
    }
  }
  std::string escrito;
  if (std::fseek(ficheiro, 0, SEEK_SET) != 0) std::abort();
  char bloco[4096];
  for (size_t n; (n = std::fread(bloco, 1, sizeof bloco, ficheiro)) > 0;) escrito.append(bloco, n);
  if (std::ferror(ficheiro) != 0) std::abort();
  std::fclose(ficheiro);
  std::cout.clear();
  return escrito;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  const std::string entrada(reinterpret_cast<const char*>(dados), tamanho);
  const std::string saida = pelaSaidaDoPrograma(entrada);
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
