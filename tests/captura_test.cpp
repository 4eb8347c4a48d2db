// Tests of the helpers that the other tests rely on.
#include "captura.h"

#include <gtest/gtest.h>

#include <string>

TEST(LegivelTest, ShowsEveryByteAsACppLiteralWould) {
  const struct {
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
