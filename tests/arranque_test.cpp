// Tests of what holds in a fresh process, before anything has read: an
// executable of its own, since the unit tests run one after another in one
// process when run by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "Consola.h"

namespace {

TEST(ArranqueTest, NoReadHasAReasonBeforeOneFailedWhateverTheCallerDidToCin) {
  std::cin.setstate(std::ios::badbit);
  EXPECT_EQ(estadoDialogo(), Estado::entradaFalhou);
  EXPECT_EQ(razaoDaFalha(), 0);
  std::cin.clear();
}

// The dialogue's reads take from C's stdin what std::cin's own reads and C's
// leave there, and no more than they need, so that the three may follow one
// another: stdin here is a file, made for the one run.
TEST(ArranqueTest, ReadsTakeFromStdinWhatStdCinAndCLeaveThere) {
  std::error_code erro;
  const std::filesystem::path pasta = std::filesystem::temp_directory_path(erro);
  ASSERT_FALSE(erro);
  const std::filesystem::path nome =
      pasta / ("arranque_test_" + std::to_string(std::random_device()()) + ".in");
  std::ofstream(nome, std::ios::binary) << "ab\ncd\nef\ngh\nij";  // closed at the end of the line
  ASSERT_EQ(std::freopen(nome.string().c_str(), "rb", stdin), stdin);
  char c = 0;
  std::string linha;
  EXPECT_TRUE(leCaracter(c));
  EXPECT_EQ(c, 'a');
  EXPECT_EQ(std::cin.get(), 'b');
  EXPECT_TRUE(leLinha(linha));
  EXPECT_EQ(linha, "");
  EXPECT_EQ(std::getc(stdin), 'c');
  EXPECT_TRUE(leLinha(linha));
  EXPECT_EQ(linha, "d");
  EXPECT_EQ(std::ungetc('X', stdin), 'X');
  EXPECT_TRUE(leLinha(linha));
  EXPECT_EQ(linha, "Xef");
  EXPECT_TRUE(std::getline(std::cin, linha));
  EXPECT_EQ(linha, "gh");
  EXPECT_TRUE(leLinha(linha));
  EXPECT_EQ(linha, "ij");
  EXPECT_FALSE(leCaracter(c));
  EXPECT_EQ(estadoDialogo(), Estado::entradaTerminada);
  std::cin.clear();
  std::fclose(stdin);  // so that the file can go; nothing here reads after this
  std::filesystem::remove(nome, erro);
}

}  // namespace
