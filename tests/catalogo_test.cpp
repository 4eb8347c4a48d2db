#include "Catalogo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "PublicacaoLivro.h"
#include "captura.h"
#include "funcoes.h"

namespace {

static_assert(!std::is_copy_constructible<Catalogo>::value, "the catalogue owns its publications");
static_assert(!std::is_copy_assignable<Catalogo>::value, "the catalogue owns its publications");

const std::string kCabecalhoLista =
    "\n\nLista de Publicacoes:\n\n   Ref.  Tipo  \n   " + std::string(107, '-') + "\n";
const std::string kCabecalhoCitacoes =
    "\n\n   Lista de Citacoes solicitadas:\n   " + std::string(107, '-') + "\n";
const std::string kAviso = "\n   Referencia: \n\n      AVISO - Referencia nao existe! \n\n\n";

// A publication that counts its own destruction.
class Sonda : public PublicacaoBase {
 public:
  Sonda(std::string ref, int* destruidas)
      : PublicacaoBase(ref, "Sonda", {}, ""), destruidas_(destruidas) {}
  ~Sonda() override { ++*destruidas_; }
  std::string constroiCitacao() const override { return "citacao de " + referencia; }

 private:
  int* destruidas_;
};

// What `comando` writes when std::cin holds `entrada`; `resto` gets what it left unread.
template <typename F>
std::string dialogo(const std::string& entrada, F comando, std::string* resto = nullptr) {
  EntradaSimulada teclado(entrada);
  CapturaSaida ecra;
  comando();
  if (resto != nullptr) *resto = teclado.resto();
  return ecra.texto();
}

TEST(CatalogoTest, EmptyCatalogueListsTheHeaderAloneAndFindsNothing) {
  const Catalogo vazio;
  EXPECT_EQ(dialogo("", [&] { vazio.listarPublicacoes(); }), kCabecalhoLista);
  EXPECT_EQ(vazio.encontrarPublicacao("L0004"), nullptr);
  EXPECT_EQ(dialogo("L0004\n", [&] { vazio.consultarPublicacao(); }), kAviso);
  EXPECT_EQ(dialogo("L0004\nN\n", [&] { vazio.gerarCitacoes(); }),
            "\n   Referencia:    L0004: Referencia nao encontrada\n"
            "   Mais referencias? [S/N]: " +
                kCabecalhoCitacoes);
}

TEST(CatalogoTest, LoadingWritesTheStartMessageAndFillsTheCatalogueOnce) {
  Catalogo catalogo;
  EXPECT_EQ(dialogo("", [&] { catalogo.carregarListas(); }),
            "a carregar lista de Publicacoes ...\n");
  // Loading again replaces the content rather than adding to it.
  dialogo("", [&] { catalogo.carregarListas(); });
  const std::string listagem = dialogo("", [&] { catalogo.listarPublicacoes(); });
  size_t linhasDeReferencia = 0;
  for (const char* ref : {"L0004", "P0026", "L0003", "W1026", "L0093", "P1032", "P1019"}) {
    SCOPED_TRACE(ref);
    const PublicacaoBase* publ = catalogo.encontrarPublicacao(ref);
    ASSERT_NE(publ, nullptr);
    EXPECT_EQ(publ->getReferencia(), ref);
    if (listagem.find(std::string("   ") + ref + "   ") != std::string::npos) ++linhasDeReferencia;
  }
  EXPECT_EQ(linhasDeReferencia, 7u);
  EXPECT_EQ(listagem.find("L0004", listagem.find("L0004") + 1), std::string::npos);
}

TEST(CatalogoTest, LookupIsExactAndCaseSensitive) {
  Catalogo catalogo;
  dialogo("", [&] { catalogo.carregarListas(); });
  for (const char* ref : {"l0004", " L0004", "L0004 ", "L000", "L00044", "", "L0004\r"}) {
    SCOPED_TRACE(ref);
    EXPECT_EQ(catalogo.encontrarPublicacao(ref), nullptr);
  }
}

TEST(CatalogoTest, OwnsItsPublicationsAndFindsTheFirstOfEqualReferences) {
  int destruidas = 0;
  {
    Catalogo catalogo;
    catalogo.adicionarPublicacao(std::make_unique<Sonda>("R1", &destruidas));
    catalogo.adicionarPublicacao(std::make_unique<Sonda>("R1", &destruidas));
    catalogo.adicionarPublicacao(std::make_unique<Sonda>("R2", &destruidas));
    const PublicacaoBase* primeira = catalogo.encontrarPublicacao("R1");
    ASSERT_NE(primeira, nullptr);
    EXPECT_EQ(dialogo("R1\nS\nR2\nS\nR1\nN\n", [&] { catalogo.gerarCitacoes(); }),
              "\n   Referencia:    Mais referencias? [S/N]: "
              "\n   Referencia:    Mais referencias? [S/N]: "
              "\n   Referencia:    Mais referencias? [S/N]: " +
                  kCabecalhoCitacoes +
                  "   Ref: R1\n      citacao de R1\n"
                  "   Ref: R2\n      citacao de R2\n"
                  "   Ref: R1\n      citacao de R1\n");
    EXPECT_EQ(destruidas, 0);  // borrowed by the command, never deleted by it
  }
  EXPECT_EQ(destruidas, 3);
}

TEST(CatalogoTest, CommandsConsumeExactlyTheirOwnInput) {
  Catalogo catalogo;
  dialogo("", [&] { catalogo.carregarListas(); });
  std::string resto;

  dialogo(
      "L0004\nresto", [&] { catalogo.consultarPublicacao(); }, &resto);
  EXPECT_EQ(resto, "resto");

  // "Sim": the answer is S, the i is discarded, "m" is the next reference.
  const std::string saida = dialogo(
      "L0004\nSim\nNao\nresto", [&] { catalogo.gerarCitacoes(); }, &resto);
  EXPECT_NE(saida.find("   m: Referencia nao encontrada\n"), std::string::npos);
  EXPECT_EQ(resto, "o\nresto");
}

TEST(CatalogoTest, EndOfInputStopsTheCitationQuestionsAndKeepsWhatWasAsked) {
  Catalogo catalogo;
  dialogo("", [&] { catalogo.carregarListas(); });
  const std::string citacaoL0004 =
      "   Ref: L0004\n      Brannholt, T., (2013), \"Brannholt on politics\", : Princeton University "
      "Press\n";
  EXPECT_EQ(dialogo("L0004\n", [&] { catalogo.gerarCitacoes(); }),
            "\n   Referencia:    Mais referencias? [S/N]: " + kCabecalhoCitacoes + citacaoL0004);
  EXPECT_EQ(dialogo("L0004\ns\n", [&] { catalogo.gerarCitacoes(); }),
            "\n   Referencia:    Mais referencias? [S/N]: \n   Referencia: " + kCabecalhoCitacoes +
                citacaoL0004);
  // A last line without its end of line is still a reference.
  EXPECT_EQ(dialogo("L0004", [&] { catalogo.gerarCitacoes(); }),
            "\n   Referencia:    Mais referencias? [S/N]: " + kCabecalhoCitacoes + citacaoL0004);
  EXPECT_EQ(dialogo("", [&] { catalogo.consultarPublicacao(); }), "\n   Referencia: ");
}

TEST(FuncoesTest, ChoiceProtocolDiscardsOneCharacterAfterEachAnswer) {
  struct Caso {
    std::string entrada;
    bool lida;
    char escolha;
    std::string saida;
    std::string resto;
  };
  const std::string m = "<invalida>";
  const std::vector<Caso> casos = {
      {"1\nresto", true, '1', "", "resto"},
      {"12\n", true, '1', "", "\n"},
      {"x\n2\n", true, '2', m, ""},
      {"\n12\n", true, '2', m, ""},  // Enter alone: its next character goes too
      {std::string("\0\n\xff\n\r\n3", 7), true, '3', m + m + m, ""},
      {"3", true, '3', "", ""},  // no character left to discard: the answer stands
      {"", false, 0, "", ""},
      {"x", false, 0, m, ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.entrada);
    char escolha = 0;
    bool lida = false;
    std::string resto;
    EXPECT_EQ(dialogo(
                  caso.entrada, [&] { lida = leEscolha("123", m.c_str(), escolha); }, &resto),
              caso.saida);
    EXPECT_EQ(lida, caso.lida);
    if (caso.lida) {
      EXPECT_EQ(escolha, caso.escolha);
    }
    EXPECT_EQ(resto, caso.resto);
  }
}

TEST(FuncoesTest, PauseResetsTheInputStateAndTakesOneCharacter) {
  std::string resto;
  bool continua = false;
  EXPECT_EQ(dialogo(
                "abc\n",
                [&] {
                  std::cin.setstate(std::ios::failbit);
                  continua = EnterContinuar();
                },
                &resto),
            "\n\n   [Enter] para continuar...");
  EXPECT_TRUE(continua);
  EXPECT_EQ(resto, "bc\n");
  EXPECT_EQ(dialogo("", [&] { continua = EnterContinuar(); }), "\n\n   [Enter] para continuar...");
  EXPECT_FALSE(continua);
}

TEST(FuncoesTest, LineReadsKeepEveryByteButTheEndOfLine) {
  std::string linha;
  bool lida = false;
  std::string resto;
  dialogo(
      std::string(" a\0b\r \nseguinte", 15), [&] { lida = leLinha(linha); }, &resto);
  EXPECT_TRUE(lida);
  EXPECT_EQ(linha, std::string(" a\0b\r ", 6));
  EXPECT_EQ(resto, "seguinte");
  dialogo("\n", [&] { lida = leLinha(linha); });
  EXPECT_TRUE(lida);
  EXPECT_EQ(linha, "");
  dialogo("", [&] { lida = leLinha(linha); });
  EXPECT_FALSE(lida);
}

TEST(FuncoesTest, IsNumberAcceptsDigitsOnly) {
  const struct {
    const char* texto;
    bool numero;
  } casos[] = {
      {"2013", true},   {"0", true},   {"", true},    {"20a3", false}, {"20 13", false},
      {" 2013", false}, {"-1", false}, {"+1", false}, {"1.5", false},  {"\xb2", false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    EXPECT_EQ(isNumber(caso.texto), caso.numero);
  }
}

TEST(FuncoesTest, MenuIsWrittenWithItsPaddingAndLeavesTheCursorOnThePrompt) {
  const std::string tracos(64, '-');
  EXPECT_EQ(dialogo("", [] { displayMenu(); }),
            "\n" + std::string(62, '-') + "\n" + " Publicacoes" + std::string(33, ' ') + "\n" +
                tracos + "\n" + "   [1] Listar Publicacoes" + std::string(31, ' ') + "\n" +
                "   [2] Consultar Publicacao" + std::string(29, ' ') + "\n" +
                "   [3] Gerar Citacoes" + std::string(35, ' ') + "\n" + "   [4] Sair do Programa" +
                std::string(33, ' ') + "\n" + tracos + "\n" + "        Seleccione uma opcao: ");
}

}  // namespace
