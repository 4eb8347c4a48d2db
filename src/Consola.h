#ifndef CATALOGO_CONSOLA_H_
#define CATALOGO_CONSOLA_H_

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

// The console: everything the program writes goes to std::cout and
// everything it reads comes from std::cin, through the calls below, so that
// character reads and line reads share one buffer and one place tells how
// the dialogue stands.
//
// What the calls promise about the streams, and nothing more:
// - a write on a stream that has failed writes nothing; a write that the
//   buffer refuses makes the stream bad;
// - a read first flushes std::cout, so that a prompt is on the screen while
//   it waits, and is not tried once the dialogue has stopped;
// - a read that meets the end of the input leaves std::cin at its end
//   (eof); one that fails leaves it bad, with the system's reason kept;
// - a read or write that the system says would block (a non-blocking
//   terminal or pipe) waits and tries again; it is not a failure, and the
//   end of the input met after such a wait is an end like any other;
// - a read, and a flush of the output buffer, that works leaves errno as it
//   found it.

// Whether the dialogue goes on, after the reads and writes so far.
enum class Estado : std::uint8_t {
  continua,          // every read and write so far has worked
  entradaTerminada,  // a read met the end of the input: the program ends normally
  saidaFalhou,       // a write failed: nothing more is read
  entradaFalhou,     // a read failed: nothing more is read
};

// The one place that tells how the dialogue stands, from the states of
// std::cin and std::cout: std::cin bad, a read failed; std::cout failed, a
// write did; std::cin at its end, the input is over. Of two failures it
// tells the first: no read is tried once the output has failed, but the
// last line may still be written after a failed read, and fail in turn. A
// failbit alone on std::cin (a caller's extraction that found no number,
// say) is none of these.
inline Estado estadoDialogo() {
  if (std::cin.bad()) return Estado::entradaFalhou;
  if (std::cout.fail()) return Estado::saidaFalhou;
  if (std::cin.eof()) return Estado::entradaTerminada;
  return Estado::continua;
}

// The output buffer behind a stream's writes to a C stream such as stdout:
// it collects what is written and hands it over at each flush (so at each
// end of line and before each read) in one piece, so that each flush makes
// one system write, and keeps the reason of the first write that failed.
// The C stream is made unbuffered, since this buffer is enough: construct
// this before anything is written to it. A C stream that refuses to drop
// its buffer is handed one byte at a time, each flushed at once, so that a
// write that fails part way loses nothing. While it lives, it is the buffer
// of the stream given to it. Two made for one stream go in the reverse
// order of their making, the later one first.
class BufferDeSaida : public std::streambuf {
 public:
  BufferDeSaida(std::ostream& stream, std::FILE* destino);
  BufferDeSaida(const BufferDeSaida&) = delete;
  BufferDeSaida& operator=(const BufferDeSaida&) = delete;
  // Hands over what is left and gives the stream its former buffer back,
  // with a good state and no reason of a failure (razaoDaFalha).
  ~BufferDeSaida() override;

  // There for the tests: the error number that the system gave for the
  // first write that failed, or 0 while none has (or when it gave none).
  int erro() const;

  // The output buffer made for std::cout that lives, the latest if there
  // are several, or nullptr: a buffer made for std::cout makes itself known,
  // and the one it followed is known again when it goes. It is std::cout's
  // buffer only while std::cout.rdbuf() says so.
  static BufferDeSaida* doCout() { return ultimoDoCout(); }

  // Copies `textos`, one after another, into the buffer if they all fit
  // in the room left, to the last byte; false, having copied nothing, if
  // they do not. It spares short texts the virtual call and the checks of
  // the stream's own way in, and texts written together one check of the
  // room.
  template <typename... Textos>
  bool poe(const Textos&... textos) {
    const std::size_t tamanho = (std::size_t{0} + ... + textos.size());
    if (tamanho > static_cast<std::size_t>(epptr() - pptr())) return false;
    ((traits_type::copy(pptr(), textos.data(), textos.size()),
      pbump(static_cast<int>(textos.size()))),
     ...);
    return true;
  }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char_type* s, std::streamsize n) override;
  int sync() override;

 private:
  // Where doCout() is kept; constant-initialised, so reading it costs no
  // check of a first use. The texts are written through it: not const.
  static BufferDeSaida*& ultimoDoCout() {
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static BufferDeSaida* ultimo = nullptr;
    return ultimo;
  }

  // Hands what the buffer holds to the C stream and empties it, waiting
  // for a stream that would block, and handing the rest of a write that
  // took only part of it over again at once. False on a write error, after
  // which what it held is dropped.
  bool entrega();
  // What entrega does once a write has not taken everything at once: hands
  // `resto` over, trying again at once when the last write took something
  // (`tomouAlgo`), waiting for a stream that would block; leaves errno at
  // `antes` when all is written.
  bool entregaResto(std::string_view resto, bool tomouAlgo, int antes);
  // Hands `texto` over, where the C stream kept a buffer: a byte at a time.
  std::size_t entregaAosBytes(std::string_view texto);

  std::ostream& stream_;
  std::streambuf* anterior_;
  BufferDeSaida* doCoutAnterior_;
  std::FILE* destino_;
  bool destinoSemBuffer_;
  std::array<char, 8192> buffer_{};
};

// Copies `textos` into std::cout's buffer, when it is the output buffer
// made for it and they all fit there, as escreveTexto would write them one
// by one; false, having written nothing, otherwise (and once the stream has
// failed): the caller then writes them as escreveTexto does.
template <typename... Textos>
inline bool poeNoCout(const Textos&... textos) {
  BufferDeSaida* const saida = BufferDeSaida::doCout();
  return std::cout.rdstate() == std::ios::goodbit && saida == std::cout.rdbuf() &&
         saida->poe(textos...);
}

// What escreveTexto does with a text that poeNoCout did not take: through
// the stream's buffer, unless the stream has failed.
void escreveNoBuffer(std::string_view texto);

// Writes `texto` to std::cout, as `std::cout << texto` does with the
// stream's default formatting: nothing once the stream has failed, and a
// write that the buffer does not take whole makes it bad.
inline void escreveTexto(std::string_view texto) {
  if (!poeNoCout(texto)) escreveNoBuffer(texto);
}

// The end of a line: writes '\n' and flushes `os`, as std::endl does:
// nothing once the stream has failed, and a write or flush that fails makes
// it bad. `os << fimDeLinha` reads like std::endl.
std::ostream& fimDeLinha(std::ostream& os);

// escreve and escreveLinha of texts already seen as texts (the callers'
// literals are measured where they are written, at compile time): in one
// copy when they fit the buffer together, one by one otherwise; the line's
// end is in the one copy too, then the flush.
template <typename... Vistas>
inline void escreveVistas(const Vistas&... textos) {
  if (!poeNoCout(textos...)) (escreveTexto(textos), ...);
}
template <typename... Vistas>
inline void escreveLinhaDeVistas(const Vistas&... textos) {
  if (poeNoCout(textos..., std::string_view("\n"))) {
    if (std::cout.rdbuf()->pubsync() == -1) std::cout.setstate(std::ios::badbit);
    return;
  }
  (escreveTexto(textos), ...);
  fimDeLinha(std::cout);
}

// Writes `partes` (texts) to std::cout one after another.
template <typename... Partes>
inline void escreve(const Partes&... partes) {
  escreveVistas(std::string_view(partes)...);
}

// Writes `partes` to std::cout, then an end of line.
template <typename... Partes>
inline void escreveLinha(const Partes&... partes) {
  escreveLinhaDeVistas(std::string_view(partes)...);
}

// Reads one character, whatever its value. False when none was read: the
// input is over or has failed, or the dialogue had stopped before it.
bool leCaracter(char& c);

// Reads up to and including the next end-of-line character and yields what
// stands before it; a last line without one is a line too. False when no
// character was read, as for leCaracter, and when the read failed part way
// through the line: what `linha` then holds is no line. A long line costs about
// its own length in memory while it is read; one too long for the memory
// left throws std::bad_alloc (see terminaSemMemoria).
bool leLinha(std::string& linha);

// There for the tests: the reason for error number `erro` (not 0) as the
// failure line gives it:
// the program's own words for the failures that a console program meets,
// and the words of the generic category (the C library's) for any other.
std::string razaoDoErro(int erro);

// There for the tests: the error number that the system gave for the
// failure that estadoDialogo() tells, which terminaDialogo words; 0 when it
// tells none, or the system gave none.
int razaoDaFalha();

// Ends the dialogue: flushes std::cout and, if a read or a write failed,
// writes the one line on std::cerr that says which, with its reason, in a
// single write; with no memory left as well, a reason in the system's words
// (which need the heap) as "?". Yields the program's exit status.
int terminaDialogo();

// Ends the dialogue that ran out of memory (a std::bad_alloc) as a failure,
// unless a read or a write had failed before, which terminaDialogo tells:
// ends the last line written, then writes the line on std::cerr that says
// so, made without the heap. Yields the failure's status.
int terminaSemMemoria();

// There for the tests: the pauses of a wait for a stream that would block,
// each twice the one before, from 1 ms up to 50 ms, so that an idle wait
// wakes about 20 times a second and a typed answer shows within about
// 50 ms. A wait that has taken something starts again from the first.
class Pausa {
 public:
  // The next pause of the wait.
  std::chrono::milliseconds proxima() {
    const auto esta = atual_;
    atual_ = esta * 2 < kMaior ? esta * 2 : kMaior;
    return esta;
  }

 private:
  static constexpr std::chrono::milliseconds kMaior{50};
  std::chrono::milliseconds atual_{1};
};

// There for the tests: after C stream `f` failed with its reason in errno,
// when that reason says it would have had to wait (EAGAIN, or EWOULDBLOCK
// where it differs, as on Windows), clears the stream's error, pauses for
// `pausa`'s next pause and yields true, so that the read or write is tried
// again; false, changing nothing, for any other failure.
bool esperaPor(std::FILE* f, Pausa& pausa);

#endif  // CATALOGO_CONSOLA_H_
