// Tests of the console's waits and retries: a stream that would block, or
// that takes only part of a write, is waited for or tried again, loses
// nothing and is no failure; any other failure is not waited for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "Consola.h"

namespace {

struct Fecha {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using Stream = std::unique_ptr<std::FILE, Fecha>;

// A C stream with its error flag set, as after a write that the system
// refused: a write to a stream opened for reading only. The file is in the
// working folder, named after the test, removed when this goes.
class StreamEmErro {
 public:
  explicit StreamEmErro(std::string nome) : nome_(std::move(nome)) {
    if (Stream(std::fopen(nome_.c_str(), "wb")) == nullptr) return;
    stream_.reset(std::fopen(nome_.c_str(), "rb"));
    if (stream_ != nullptr) std::fputc('x', stream_.get());
  }
  StreamEmErro(const StreamEmErro&) = delete;
  StreamEmErro& operator=(const StreamEmErro&) = delete;
  ~StreamEmErro() {
    stream_.reset();
    std::remove(nome_.c_str());
  }
  std::FILE* get() const { return stream_.get(); }

 private:
  std::string nome_;
  Stream stream_;
};

// Each error number that says "it would block" is waited for: the error is
// cleared and the read or write is to be tried again. On Windows EAGAIN and
// EWOULDBLOCK are two numbers, and a socket or pipe may give either. Any
// other failure is not waited for, and stays on the stream.
TEST(ConsolaEsperaTest, WaitsForEitherWouldBlockNumberAndForNothingElse) {
  const struct {
    int erro;
    bool espera;
    const char* nome;
  } casos[] = {
      {EAGAIN, true, "EAGAIN"},  {EWOULDBLOCK, true, "EWOULDBLOCK"},
      {ENOSPC, false, "ENOSPC"}, {EIO, false, "EIO"},
      {EPIPE, false, "EPIPE"},   {0, false, "none"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const StreamEmErro stream(std::string("consola_espera_test_") + caso.nome + ".tmp");
    ASSERT_NE(stream.get(), nullptr);
    ASSERT_NE(std::ferror(stream.get()), 0) << "the write to a read-only stream did not fail";
    Pausa pausa;
    errno = caso.erro;
    EXPECT_EQ(esperaPor(stream.get(), pausa), caso.espera);
    EXPECT_EQ(std::ferror(stream.get()) != 0, !caso.espera);
  }
}

// The pauses of a wait grow, so that an idle wait wakes seldom, and none is
// longer than the time within which a typed answer is to show.
TEST(ConsolaEsperaTest, ThePausesGrowToAtMostFiftyMilliseconds) {
  Pausa pausa;
  auto anterior = pausa.proxima();
  EXPECT_GT(anterior.count(), 0);
  std::chrono::milliseconds soma = anterior;
  int acordares = 1;
  for (; soma < std::chrono::seconds(10); ++acordares) {
    const auto esta = pausa.proxima();
    EXPECT_GE(esta, anterior);
    EXPECT_LE(esta, std::chrono::milliseconds(50));
    soma += esta;
    anterior = esta;
  }
  // At most about twenty wakes a second once the wait has gone on a while.
  EXPECT_LE(acordares, 10 * 25);
}

#if defined(__GLIBC__)
// A destination that takes a write in bits, as a slow non-blocking pipe
// does: every `cadaQuantas`th call is refused as one that would block
// (nothing taken: 0, as a cookie's write tells an error, with EAGAIN), and
// the others take at most `parte` bytes, a short write without an error.
struct AosBocados {
  std::size_t parte;
  int cadaQuantas;
  std::string recebido;
  int chamadas = 0;
};

ssize_t escreveAosBocados(void* cookie, const char* dados, size_t n) {
  auto& destino = *static_cast<AosBocados*>(cookie);
  if (destino.chamadas++ % destino.cadaQuantas == 0) {
    errno = EAGAIN;
    return 0;
  }
  const std::size_t tomados = std::min(n, destino.parte);
  destino.recebido.append(dados, tomados);
  return static_cast<ssize_t>(tomados);
}

// Every byte arrives, in order, and the stream stays good, through a C
// stream that refuses part of each write: one that lets the output buffer
// drop its own buffer, and one that keeps it (its first write refused, the
// C library refuses to drop the buffer that holds it, and the output buffer
// must do without).
TEST(ConsolaEsperaTest, WritesThatWouldBlockOrAreShortLoseNothing) {
  std::string texto;
  for (int i = 0; texto.size() < 9000; ++i) texto += "linha " + std::to_string(i) + "\n";
  const struct {
    bool semBuffer;
    std::size_t parte;
    const char* nome;
  } casos[] = {
      {true, 7, "unbuffered, 7 bytes a write"},
      {true, 1, "unbuffered, 1 byte a write"},
      {false, 7, "buffer kept, 7 bytes a write"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    AosBocados destino{caso.parte, 8, {}, 0};
    cookie_io_functions_t funcoes{};
    funcoes.write = escreveAosBocados;
    const Stream c(fopencookie(&destino, "w", funcoes));
    ASSERT_NE(c, nullptr);
    if (!caso.semBuffer) {
      // A byte that the C stream holds, whose write (the next call) is
      // refused when the output buffer has it drop its buffer: so it keeps
      // it. That byte is the C library's loss, before the output buffer.
      ASSERT_NE(std::fputc('?', c.get()), EOF);
    }
    std::ostream stream(nullptr);
    bool bom = false;
    int erro = -1;
    {
      BufferDeSaida saida(stream, c.get());
      if (!caso.semBuffer) {
        ASSERT_NE(std::ferror(c.get()), 0) << "the C stream emptied its buffer: it was not kept";
      }
      stream << texto.substr(0, 100) << std::flush;
      stream << texto.substr(100);  // more than the buffer holds, then a flush
      stream << std::endl;
      errno = ERANGE;
      stream << "fim" << std::endl;
      EXPECT_EQ(errno, ERANGE) << "a flush that worked changed errno";
      bom = stream.good();
      erro = saida.erro();
    }
    EXPECT_TRUE(bom);
    EXPECT_EQ(erro, 0);
    EXPECT_EQ(destino.recebido, texto + "\nfim\n");
  }
}
#endif

}  // namespace
