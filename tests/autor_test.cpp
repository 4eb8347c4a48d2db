// Tests of Autor: the name forms, the copies and the order of authors.
#include "Autor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CasoNome {
  Autor autor;
  std::string citacao;
  std::string nomeCompleto;
};

TEST(AutorTest, NameForms) {
  const std::vector<CasoNome> casos = {
      {Autor("Brannholt", "Torvild", ""), "Brannholt, T.", "Torvild Brannholt"},
      {Autor("Ketterby", "Eduino", "V."), "Ketterby, E. V.", "Eduino V. Ketterby"},
      {Autor("Pelluzzi", "Oswin", "Fernhal"), "Pelluzzi, O. F.", "Oswin Fernhal Pelluzzi"},
      // Only the first byte of a given name counts, unchanged in case.
      {Autor("da Silva", "eva", "maria"), "da Silva, e. m.", "eva maria da Silva"},
      // A name of blanks is not empty: its initial is a blank.
      {Autor("Blank", " ", "  "), "Blank,  .  .", "     Blank"},
      {Autor("   ", "Ana", ""), "   , A.", "Ana    "},
      // Without a first name, the second name's initial stands alone.
      {Autor("Quorrin", "", "Ignatz"), "Quorrin, I.", "Ignatz Quorrin"},
      {Autor("Quorrin", "", ""), "Quorrin", "Quorrin"},
      {Autor("", "", ""), "", ""},
      {Autor("", "Ana", ""), ", A.", "Ana "},
  };
  for (const CasoNome& caso : casos) {
    SCOPED_TRACE(caso.nomeCompleto);
    EXPECT_EQ(caso.autor.getCitacaoAutor(), caso.citacao);
    EXPECT_EQ(caso.autor.getNomeCompleto(), caso.nomeCompleto);
  }
}

TEST(AutorTest, ConstructorsSettersAndCopiesKeepNamesApart) {
  const Autor vazio;
  EXPECT_EQ(vazio.getSobrenome(), "");
  EXPECT_EQ(vazio.getPrimeiroNome(), "");
  EXPECT_EQ(vazio.getSegundoNome(), "");

  Autor original("Ketterby", "Eduino", "V.");
  Autor copia(original);
  Autor atribuido;
  atribuido = original;
  original.setSobrenome("Morvak");
  original.setPrimeiroNome("Ulric");
  original.setSegundoNome("");

  EXPECT_EQ(original.getNomeCompleto(), "Ulric Morvak");
  for (const Autor* a : {&copia, &atribuido}) {
    EXPECT_EQ(a->getSobrenome(), "Ketterby");
    EXPECT_EQ(a->getPrimeiroNome(), "Eduino");
    EXPECT_EQ(a->getSegundoNome(), "V.");
  }
}

TEST(AutorTest, OrderBySurnameThenFirstThenSecondName) {
  const Autor brannholt("Brannholt", "Torvild", "");
  const Autor ketterby("Ketterby", "Eduino", "V.");
  EXPECT_TRUE(brannholt < ketterby);
  EXPECT_FALSE(ketterby < brannholt);

  EXPECT_TRUE(Autor("Silva", "Ana", "") < Autor("Silva", "Ana", "B."));
  EXPECT_TRUE(Autor("Silva", "Ana", "Z") < Autor("Silva", "Bia", "A"));
  EXPECT_TRUE(Autor("Silv", "Zed", "") < Autor("Silva", "Ana", ""));
  // Byte order: upper case before lower case, and bytes above 127 last.
  EXPECT_TRUE(Autor("Zeta", "", "") < Autor("alfa", "", ""));
  EXPECT_TRUE(Autor("z", "", "") < Autor("\xc3\xa9", "", ""));

  EXPECT_FALSE(ketterby < Autor(ketterby));
}

}  // namespace
