#ifndef CATALOGO_FUNCOES_H_
#define CATALOGO_FUNCOES_H_

#include <string>

// Console routines. Every write goes to std::cout and every read comes from
// std::cin, so that character reads and line reads share one buffer. Each
// read first flushes std::cout, so a prompt is on the screen while it waits.

// Writes the main menu and leaves the cursor behind its prompt.
void displayMenu();

// The pause after a command: resets the error state of std::cin, asks for
// Enter and consumes one character. False when the input is over.
bool EnterContinuar();

// True when every character of `texto` is a decimal digit; so also when empty.
bool isNumber(const std::string& texto);

// Reads one character, whatever its value. False when the input is over.
bool leCaracter(char& c);

// Reads up to and including the next end-of-line character and yields what
// stands before it. A last line without one is a line too. False when the
// input is over before any character.
bool leLinha(std::string& linha);

// Reads a choice: one character is the answer and the next one is discarded,
// until the answer occurs in `validas`; `invalida` is written after each
// other answer. False when the input is over before an answer.
bool leEscolha(const std::string& validas, const char* invalida, char& escolha);

// True once a read has met the end of the input.
bool entradaTerminada();

#endif  // CATALOGO_FUNCOES_H_
