// Baseline: the smallest iostream program that writes the program's first
// screen (start message and menu) and quits.

#include <iostream>
#include <string>

int main() {
  std::cout << "a carregar lista de Publicacoes ..." << std::endl;
  std::cout << "\n" << std::string(62, '-') << std::endl;
  std::cout << " Publicacoes                                 " << std::endl;
  std::cout << std::string(64, '-') << std::endl;
  std::cout << "   [1] Listar Publicacoes                               " << std::endl;
  std::cout << "   [2] Consultar Publicacao                             " << std::endl;
  std::cout << "   [3] Gerar Citacoes                                   " << std::endl;
  std::cout << "   [4] Sair do Programa                                 " << std::endl;
  std::cout << std::string(64, '-') << std::endl;
  std::cout << "        Seleccione uma opcao: " << std::string(64, '-') << std::endl;
  return 0;
}
