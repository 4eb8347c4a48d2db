// Tests of SaidaConsola: what each flush hands over, and a failed write's
// reason.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <ostream>
#include <string>

#include "SaidaConsola.h"

namespace {

// A temporary file, read back whole at any time.
class Ficheiro {
 public:
  Ficheiro() : ficheiro_(std::tmpfile()) {}
  Ficheiro(const Ficheiro&) = delete;
  Ficheiro& operator=(const Ficheiro&) = delete;
  ~Ficheiro() {
    if (ficheiro_ != nullptr) std::fclose(ficheiro_);
  }
  std::FILE* get() const { return ficheiro_; }
  // Everything written so far; later writes still go to the end.
  std::string conteudo() {
    std::string dados;
    std::rewind(ficheiro_);
    char bloco[4096];
    for (size_t n; (n = std::fread(bloco, 1, sizeof bloco, ficheiro_)) > 0;) dados.append(bloco, n);
    std::fseek(ficheiro_, 0, SEEK_END);
    return dados;
  }

 private:
  std::FILE* ficheiro_;
};

// A named file in the working folder, removed when this goes, even after a
// failed assertion.
class FicheiroNomeado {
 public:
  explicit FicheiroNomeado(const char* nome) : nome_(nome) {}
  FicheiroNomeado(const FicheiroNomeado&) = delete;
  FicheiroNomeado& operator=(const FicheiroNomeado&) = delete;
  ~FicheiroNomeado() { std::remove(nome_); }
  const char* nome() const { return nome_; }

 private:
  const char* nome_;
};

TEST(SaidaConsolaTest, HandsWhatWasWrittenOverAtEachFlushOnly) {
  Ficheiro ficheiro;
  ASSERT_NE(ficheiro.get(), nullptr);
  std::ostream stream(nullptr);
  std::streambuf* anterior = stream.rdbuf();
  {
    SaidaConsola saida(stream, ficheiro.get());
    EXPECT_EQ(stream.rdbuf(), &saida);
    stream << "   Referencia: ";
    EXPECT_EQ(ficheiro.conteudo(), "");
    stream.flush();
    EXPECT_EQ(ficheiro.conteudo(), "   Referencia: ");
    stream << "linha" << std::endl << "resto";
    EXPECT_EQ(ficheiro.conteudo(), "   Referencia: linha\n");
    EXPECT_EQ(saida.erro(), 0);
  }
  // Destroyed: what was left is written, and the stream has its buffer back.
  EXPECT_EQ(ficheiro.conteudo(), "   Referencia: linha\nresto");
  EXPECT_EQ(stream.rdbuf(), anterior);
}

TEST(SaidaConsolaTest, WritesMoreThanItsBufferHoldsWholeAndInOrder) {
  Ficheiro ficheiro;
  ASSERT_NE(ficheiro.get(), nullptr);
  std::string esperado;
  for (int i = 0; i < 5000; ++i) esperado += std::to_string(i) + (i % 7 == 0 ? "\n" : " ");
  esperado += std::string("\0\r\x1a\xff", 4);  // bytes pass unchanged
  std::ostream stream(nullptr);
  {
    SaidaConsola saida(stream, ficheiro.get());
    stream << esperado.substr(0, 10);
    for (char c : esperado.substr(10, 20000)) stream.put(c);
    stream << esperado.substr(20010);
  }
  EXPECT_EQ(ficheiro.conteudo(), esperado);
}

// A write that the system refuses marks the stream bad and keeps the reason.
TEST(SaidaConsolaTest, AFailedWriteMarksTheStreamBadAndKeepsTheSystemsReason) {
  const FicheiroNomeado ficheiro("saida_consola_test.tmp");
  std::FILE* criado = std::fopen(ficheiro.nome(), "wb");
  ASSERT_NE(criado, nullptr);
  std::fclose(criado);
  std::FILE* soLeitura = std::fopen(ficheiro.nome(), "rb");
  ASSERT_NE(soLeitura, nullptr);
  std::ostream stream(nullptr);
  {
    SaidaConsola saida(stream, soLeitura);
    stream << "perdido" << std::endl;
    EXPECT_TRUE(stream.bad());
    EXPECT_NE(saida.erro(), 0);
  }
  std::fclose(soLeitura);
}

TEST(SaidaConsolaTest, AFullDeviceGivesNoSpaceAndTheFirstReasonIsKept) {
  std::FILE* cheio = std::fopen("/dev/full", "wb");
  if (cheio == nullptr) GTEST_SKIP() << "no /dev/full here";
  const FicheiroNomeado ficheiro("saida_consola_test_razao.tmp");
  std::ostream stream(nullptr);
  {
    SaidaConsola saida(stream, cheio);
    stream << "perdido";
    EXPECT_FALSE(stream.bad());  // nothing was handed over yet
    stream << std::endl << "mais" << std::endl;
    EXPECT_TRUE(stream.bad());
    EXPECT_EQ(saida.erro(), ENOSPC);
    // The same C stream now on a read-only file: a later failure, with
    // another reason, does not replace the first one.
    std::FILE* criado = std::fopen(ficheiro.nome(), "wb");
    ASSERT_NE(criado, nullptr);
    std::fclose(criado);
    ASSERT_EQ(std::freopen(ficheiro.nome(), "rb", cheio), cheio);
    stream.clear();
    stream << "outra" << std::endl;
    EXPECT_TRUE(stream.bad());
    EXPECT_EQ(saida.erro(), ENOSPC);
  }
  std::fclose(cheio);
}

TEST(SaidaConsolaTest, MoreThanTheBufferHoldsWithoutAFlushFailsOnAFullDevice) {
  std::FILE* cheio = std::fopen("/dev/full", "wb");
  if (cheio == nullptr) GTEST_SKIP() << "no /dev/full here";
  std::ostream stream(nullptr);
  {
    SaidaConsola saida(stream, cheio);
    // A long mistyped reference echoed back: the buffer fills before any
    // end of line, and the write it makes room with fails.
    stream << std::string(10000, 'x');
    EXPECT_TRUE(stream.bad());
    EXPECT_EQ(saida.erro(), ENOSPC);
  }
  std::fclose(cheio);
}

// How many write system calls this process has made, from Linux's
// /proc/self/io; -1 where the system does not count them there.
long long escritasDoSistema() {
#if defined(_WIN32)
  return -1;  // under wine, that file would count wine's own writes
#endif
  std::FILE* io = std::fopen("/proc/self/io", "r");
  if (io == nullptr) return -1;
  long long escritas = -1;
  char linha[128];
  while (std::fgets(linha, sizeof linha, io) != nullptr) {
    if (std::sscanf(linha, "syscw: %lld", &escritas) == 1) break;
  }
  std::fclose(io);
  return escritas;
}

// Each flush makes one system write, whatever it hands over: a prompt, a
// line, or a buffer filled to the brim, more than the C library would hand
// over in one piece from a buffer of its own.
TEST(SaidaConsolaTest, EachFlushMakesOneSystemWrite) {
  if (escritasDoSistema() < 0) GTEST_SKIP() << "no count of system writes in /proc/self/io here";
  Ficheiro ficheiro;
  ASSERT_NE(ficheiro.get(), nullptr);
  std::ostream stream(nullptr);
  std::string esperado;
  {
    SaidaConsola saida(stream, ficheiro.get());
    for (const size_t tamanho : {size_t{1}, size_t{15}, size_t{5000}, size_t{8192}}) {
      SCOPED_TRACE(tamanho);
      const std::string bloco(tamanho, 'x');
      stream << bloco;
      const long long antes = escritasDoSistema();
      stream.flush();
      EXPECT_EQ(escritasDoSistema() - antes, 1);
      esperado += bloco;
    }
  }
  EXPECT_EQ(ficheiro.conteudo(), esperado);
}

#if defined(__GLIBC__)
// A C stream whose every write is refused (nothing written), without an
// error number.
ssize_t recusa(void*, const char*, size_t) { return 0; }

TEST(SaidaConsolaTest, AWriteRefusedWithoutAnErrorNumberGivesNoReason) {
  cookie_io_functions_t funcoes{};
  funcoes.write = recusa;
  std::FILE* recusador = fopencookie(nullptr, "w", funcoes);
  ASSERT_NE(recusador, nullptr);
  std::ostream stream(nullptr);
  {
    SaidaConsola saida(stream, recusador);
    errno = EPERM;  // left by something before: not the write's reason
    stream << "perdido" << std::endl;
    EXPECT_TRUE(stream.bad());
    EXPECT_EQ(saida.erro(), 0);
  }
  std::fclose(recusador);
}
#endif

#if defined(__GLIBC__)
// A flush hands over to its own C stream only: C's stdout holding bytes that
// it cannot write is none of its business. The GNU C library lets stdout be
// another stream for a while: one on a full device, with bytes waiting.
TEST(SaidaConsolaTest, AFlushGoesToItsOwnStreamOnly) {
  std::FILE* cheio = std::fopen("/dev/full", "wb");
  if (cheio == nullptr) GTEST_SKIP() << "no /dev/full here";
  ASSERT_EQ(std::setvbuf(cheio, nullptr, _IOFBF, 4096), 0);
  std::fputs("pendente", cheio);
  Ficheiro ficheiro;
  ASSERT_NE(ficheiro.get(), nullptr);
  std::FILE* const saidaPadrao = stdout;
  stdout = cheio;
  bool bom = false;
  int erro = -1;
  std::ostream stream(nullptr);
  {
    SaidaConsola saida(stream, ficheiro.get());
    stream << "linha" << std::endl;
    bom = stream.good();
    erro = saida.erro();
  }
  stdout = saidaPadrao;
  std::fclose(cheio);  // its bytes are lost, as they must be
  EXPECT_TRUE(bom);
  EXPECT_EQ(erro, 0);
  EXPECT_EQ(ficheiro.conteudo(), "linha\n");
}
#endif

}  // namespace
