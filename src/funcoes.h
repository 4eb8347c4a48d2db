#ifndef CATALOGO_FUNCOES_H_
#define CATALOGO_FUNCOES_H_

#include <string>
#include <string_view>

// The dialogue's routines: the menu, the pause, the questions and the choice
// protocol. They write and read through the console (Consola.h) only.

// 64 dashes: the line under the menu's title, under its options and under
// each choice made.
inline constexpr char kTracos[] =
    "----------------------------------------------------------------";

// Writes the main menu and leaves the cursor behind its prompt.
void displayMenu();

// The pause after a command: resets the error state of std::cin, asks for
// Enter and consumes one character.
void EnterContinuar();

// True when every character of `texto` is a decimal digit; so also when empty.
// It completes the console routines; the program itself does not use it.
bool isNumber(const std::string& texto);

// Writes the question `texto` that a read is to answer, and yields true;
// unless the dialogue has stopped (see estadoDialogo): once the end of the
// input has been met, or a read or write has failed, no answer can come,
// and nothing is asked.
bool pergunta(std::string_view texto);

// Reads a choice: one character is the answer and the next one is discarded,
// until the answer occurs in `validas`; `invalida` is written after each
// other answer, as a question (see pergunta). False when no valid answer
// was read, or when a read failed.
bool leEscolha(const std::string& validas, std::string_view invalida, char& escolha);

#endif  // CATALOGO_FUNCOES_H_
