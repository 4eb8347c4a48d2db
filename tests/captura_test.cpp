// Tests of the helpers that the other tests rely on.
#include "captura.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

TEST(LegivelTest, ShowsEveryByteAsACppLiteralWould) {
  const struct {
    // Held as std::string because one case starts with a zero byte: its explicit length of 5 keeps
    // the bytes after it.
    std::string bytes;
    const char* texto;
  } casos[] = {
      {"", R"("")"},
      {"L0004", R"("L0004")"},
      {"1\n2\r\n\t", R"("1\n2\r\n\t")"},
      {R"(a\b"c)", R"("a\\b\"c")"},
      {std::string("\0\x1f\x7f\x80\xff", 5), R"("\x00\x1f\x7f\x80\xff")"},
      {" ~", R"(" ~")"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(legivel(caso.bytes), caso.texto);
  }
}

TEST(CapturaDescargasTest, CutsWhatIsWrittenAtEachFlushThatHandsSomethingOver) {
  // These copies outlive the block, since the accessors of `ecra` return references into a buffer
  // that dies with it.
  std::vector<std::string> descargas;
  std::string pendente;
  {
    CapturaDescargas ecra;
    std::cout << "   Referencia: " << std::flush;
    std::cout.flush();  // nothing to hand over: no piece of its own
    // The newline inside "um\n" flushes nothing; std::endl does, so both lines make one piece and
    // "resto" stays pending.
    std::cout << "um\n" << 'd' << "ois" << std::endl << "resto";
    descargas = ecra.descargas();
    pendente = ecra.pendente();
  }
  EXPECT_EQ(descargas, (std::vector<std::string>{"   Referencia: ", "um\ndois\n"}));
  EXPECT_EQ(pendente, "resto");
}
