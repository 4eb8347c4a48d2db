#include "funcoes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>

namespace {

int erroDaLeitura = 0;

// Runs `leitura` on std::cin once std::cout has shown everything it holds,
// unless the dialogue has already stopped. True when it read something.
template <typename Leitura>
bool le(Leitura leitura) {
  std::cout.flush();
  if (estadoDialogo() != Estado::continua) return false;
  errno = 0;
  if (leitura()) return true;
  if (estadoDialogo() == Estado::entradaFalhou) erroDaLeitura = errno;
  return false;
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
  // libstdc++ marks a read error as the bad bit. Libraries that read through
  // C's stdin (libc++, Microsoft's) report it as the end, and leave the
  // error on stdin.
  if (std::cin.bad() || std::ferror(stdin) != 0) return Estado::entradaFalhou;
  if (std::cout.fail()) return Estado::saidaFalhou;
  if (std::cin.eof()) return Estado::entradaTerminada;
  return Estado::continua;
}

int erroLeitura() { return erroDaLeitura; }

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
