#ifndef CATALOGO_FUNCOES_H_
#define CATALOGO_FUNCOES_H_

#include <cstdint>
#include <iostream>
#include <ostream>
#include <string>
#include <string_view>

// Console routines. Every write goes to std::cout and every read comes from
// std::cin, so that character reads and line reads share one buffer. Each
// read first flushes std::cout, so a prompt is on the screen while it waits.

// The end of a line: writes '\n' and flushes, as std::endl does, and fails
// the stream as std::endl would, but straight to the stream's buffer.
// `os << fimDeLinha` reads like std::endl.
std::ostream& fimDeLinha(std::ostream& os);

// Writes `texto` to std::cout as `std::cout << texto` does with the stream's
// default formatting, straight to its buffer: a stream that has failed
// writes nothing more, and a write that fails makes it bad. The checks that
// each insertion makes on its way in and out cost more than most texts of
// the dialogue, which are a few characters each.
void escreveTexto(std::string_view texto);

// Writes `partes` (texts) to std::cout one after another.
template <typename... Partes>
void escreve(const Partes&... partes) {
  (escreveTexto(partes), ...);
}

// Writes `partes` to std::cout, then an end of line.
template <typename... Partes>
void escreveLinha(const Partes&... partes) {
  escreve(partes...);
  std::cout << fimDeLinha;
}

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

// Whether the dialogue goes on, after the reads and writes so far.
enum class Estado : std::uint8_t {
  continua,          // every read and write so far has worked
  entradaTerminada,  // a read met the end of the input: the program ends normally
  saidaFalhou,       // a write failed: nothing more is read
  entradaFalhou,     // a read failed: nothing more is read
};

// The one place that tells how the dialogue stands, from the states of
// std::cout and std::cin. Of two failures, it tells the first.
Estado estadoDialogo();

// Writes the question `texto` that a read is to answer, and yields true;
// unless the dialogue has stopped (see estadoDialogo): once the end of the
// input has been met, or a read or write has failed, no answer can come,
// and nothing is asked.
bool pergunta(const char* texto);

// The error number that the system gave for the read that failed, once
// estadoDialogo() tells that failure; 0 before then, or if it gave none. The
// reason of a failed write is kept by the buffer behind std::cout.
int erroLeitura();

// The reason for error number `erro` (not 0) as a failure line gives it:
// the program's own words for the failures that a console program meets (a
// full disk, a closed pipe, a bad descriptor, an input/output error, as from
// a terminal that has gone, a file too large, a folder as input, no
// permission), and the system's text for any other.
std::string razaoDoErro(int erro);

// Reads one character, whatever its value. False when no character was
// read: the input is over, or it or the output has failed (then no read is
// tried at all).
bool leCaracter(char& c);

// Reads up to and including the next end-of-line character and yields what
// stands before it. A last line without one is a line too. False when no
// character was read, as for leCaracter.
bool leLinha(std::string& linha);

// Reads a choice: one character is the answer and the next one is discarded,
// until the answer occurs in `validas`; `invalida` is written after each
// other answer, as a question (see pergunta). False when no valid answer
// was read, or when a read failed.
bool leEscolha(const std::string& validas, const char* invalida, char& escolha);

#endif  // CATALOGO_FUNCOES_H_
