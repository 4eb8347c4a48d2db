// The console routines: the menu, the pause, the reads, the choice protocol
// and how the dialogue stands.
#include "funcoes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>

namespace {

// The error number that the system gave for the read that failed, or 0. It
// belongs with std::cin, which is global too.
int erroDaLeitura = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// Runs `leitura` on std::cin once std::cout has shown everything it holds,
// unless the dialogue has already stopped. True when it read something.
template <typename Leitura>
bool le(Leitura leitura) {
  std::cout.flush();
  if (estadoDialogo() != Estado::continua) return false;
  errno = 0;
  const bool lido = leitura();
  // A read that fails part way through a line may still report the
  // characters taken before the failure: they are dropped with it.
  if (estadoDialogo() == Estado::entradaFalhou) {
    erroDaLeitura = errno;
    return false;
  }
  return lido;
}

}  // namespace

void displayMenu() {
  const std::string tracos(64, '-');
  std::cout << "\n" << std::string(62, '-') << std::endl;
  std::cout << " Publicacoes                                 " << std::endl;
  std::cout << tracos << std::endl;
  std::cout << "   [1] Listar Publicacoes                               " << std::endl;
  std::cout << "   [2] Consultar Publicacao                             " << std::endl;
  std::cout << "   [3] Gerar Citacoes                                   " << std::endl;
  std::cout << "   [4] Sair do Programa                                 " << std::endl;
  std::cout << tracos << std::endl;
  std::cout << "        Seleccione uma opcao: ";
}

void EnterContinuar() {
  std::cin.clear();
  std::cout << "\n\n   [Enter] para continuar...";
  char ignorado = 0;
  leCaracter(ignorado);
}

bool isNumber(const std::string& texto) {
  return std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Estado estadoDialogo() {
  // The input first: no read is tried once the output has failed, but the
  // last line may still be written after a failed read, and fail in turn.
  // std::cin reads through C's stdin, which keeps a read error on its error
  // flag while the stream sees only an end; a buffer that throws on a read
  // error makes the stream bad instead.
  if (std::cin.bad() || std::ferror(stdin) != 0) return Estado::entradaFalhou;
  if (std::cout.fail()) return Estado::saidaFalhou;
  if (std::cin.eof()) return Estado::entradaTerminada;
  return Estado::continua;
}

int erroLeitura() { return estadoDialogo() == Estado::entradaFalhou ? erroDaLeitura : 0; }

bool leCaracter(char& c) {
  return le([&c] { return static_cast<bool>(std::cin.get(c)); });
}

bool leLinha(std::string& linha) {
  return le([&linha] { return static_cast<bool>(std::getline(std::cin, linha)); });
}

bool leEscolha(const std::string& validas, const char* invalida, char& escolha) {
  for (;;) {
    if (!leCaracter(escolha)) return false;
    // Normally the end-of-line character. If the input ends here instead,
    // the answer stands; if the read fails, the dialogue stops.
    char ignorado = 0;
    if (!leCaracter(ignorado) && estadoDialogo() != Estado::entradaTerminada) return false;
    if (validas.find(escolha) != std::string::npos) return true;
    std::cout << invalida;
  }
}
