#include "funcoes.h"

#include <algorithm>
#include <iostream>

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

bool EnterContinuar() {
  std::cin.clear();
  std::cout << "\n\n   [Enter] para continuar...";
  char ignorado = 0;
  return leCaracter(ignorado);
}

bool isNumber(const std::string& texto) {
  return std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool leCaracter(char& c) {
  std::cout.flush();
  return static_cast<bool>(std::cin.get(c));
}

bool leLinha(std::string& linha) {
  std::cout.flush();
  return static_cast<bool>(std::getline(std::cin, linha));
}

bool leEscolha(const std::string& validas, const char* invalida, char& escolha) {
  for (;;) {
    if (!leCaracter(escolha)) return false;
    // Normally the end-of-line character; if the input ends here instead,
    // the answer stands.
    char ignorado = 0;
    leCaracter(ignorado);
    if (validas.find(escolha) != std::string::npos) return true;
    std::cout << invalida;
  }
}

bool entradaTerminada() { return std::cin.eof(); }
