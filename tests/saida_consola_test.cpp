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

}  // namespace
