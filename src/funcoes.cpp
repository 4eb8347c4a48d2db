// The dialogue's routines: the menu, the pause, the questions and the choice
// protocol.
#include "funcoes.h"

#include <algorithm>
#include <iostream>

#include "Consola.h"

void displayMenu() {
  escreveLinha("\n--------------------------------------------------------------");
  escreveLinha(" Publicacoes                                 ");
  escreveLinha(kTracos);
  escreveLinha("   [1] Listar Publicacoes                               ");
  escreveLinha("   [2] Consultar Publicacao                             ");
  escreveLinha("   [3] Gerar Citacoes                                   ");
  escreveLinha("   [4] Sair do Programa                                 ");
  escreveLinha(kTracos);
  escreve("        Seleccione uma opcao: ");
}

void EnterContinuar() {
  std::cin.clear();
  escreve("\n\n   [Enter] para continuar...");
  char ignorado = 0;
  leCaracter(ignorado);
}

bool isNumber(const std::string& texto) {
  return std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool pergunta(std::string_view texto) {
  if (estadoDialogo() != Estado::continua) return false;
  escreve(texto);
  return true;
}

bool leEscolha(const std::string& validas, std::string_view invalida, char& escolha) {
  for (;;) {
    if (!leCaracter(escolha)) return false;
    // Normally the end-of-line character. If the input ends here instead,
    // the answer stands; if the read fails, the dialogue stops.
    char ignorado = 0;
    if (!leCaracter(ignorado) && estadoDialogo() != Estado::entradaTerminada) return false;
    if (validas.find(escolha) != std::string::npos) return true;
    if (!pergunta(invalida)) return false;
  }
}
