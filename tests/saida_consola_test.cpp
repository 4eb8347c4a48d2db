#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "SaidaConsola.h"

namespace {

// A pipe whose read end never blocks: it yields what has been written so far.
class Cano {
 public:
  Cano() {
    EXPECT_EQ(pipe(fds_), 0);
    fcntl(fds_[0], F_SETFL, O_NONBLOCK);
  }
  Cano(const Cano&) = delete;
  Cano& operator=(const Cano&) = delete;
  ~Cano() {
    close(fds_[0]);
    close(fds_[1]);
  }
  int escrita() const { return fds_[1]; }
  std::string chegou() {
    std::string dados;
    char bloco[4096];
    for (ssize_t n; (n = read(fds_[0], bloco, sizeof bloco)) > 0;) dados.append(bloco, n);
    return dados;
  }

 private:
  int fds_[2];
};

TEST(SaidaConsolaTest, HandsWhatWasWrittenOverAtEachFlushOnly) {
  Cano cano;
  std::ostream stream(nullptr);
  std::streambuf* anterior = stream.rdbuf();
  {
    SaidaConsola saida(stream, cano.escrita());
    EXPECT_EQ(stream.rdbuf(), &saida);
    stream << "   Referencia: ";
    EXPECT_EQ(cano.chegou(), "");
    stream.flush();
    EXPECT_EQ(cano.chegou(), "   Referencia: ");
    stream << "linha" << std::endl << "resto";
    EXPECT_EQ(cano.chegou(), "linha\n");
  }
  // Destroyed: what was left is written, and the stream has its buffer back.
  EXPECT_EQ(cano.chegou(), "resto");
  EXPECT_EQ(stream.rdbuf(), anterior);
}

TEST(SaidaConsolaTest, WritesMoreThanItsBufferHoldsWholeAndInOrder) {
  std::FILE* ficheiro = std::tmpfile();
  ASSERT_NE(ficheiro, nullptr);
  std::string esperado;
  for (int i = 0; i < 5000; ++i) esperado += std::to_string(i) + (i % 7 == 0 ? "\n" : " ");
  std::ostream stream(nullptr);
  {
    SaidaConsola saida(stream, fileno(ficheiro));
    stream << esperado.substr(0, 10);
    for (char c : esperado.substr(10, 20000)) stream.put(c);
    stream << esperado.substr(20010);
  }
  std::string escrito(esperado.size() + 1, '\0');
  ASSERT_EQ(pread(fileno(ficheiro), &escrito[0], escrito.size(), 0),
            static_cast<ssize_t>(esperado.size()));
  escrito.resize(esperado.size());
  EXPECT_EQ(escrito, esperado);
  std::fclose(ficheiro);
}

TEST(SaidaConsolaTest, AWriteErrorMarksTheStreamBad) {
  const int cheio = open("/dev/full", O_WRONLY);
  if (cheio < 0) GTEST_SKIP() << "no /dev/full here";
  std::ostream stream(nullptr);
  {
    SaidaConsola saida(stream, cheio);
    stream << "perdido" << std::endl;
    EXPECT_TRUE(stream.bad());
  }
  close(cheio);
}

}  // namespace
