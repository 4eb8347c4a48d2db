// Tests of Catalogo: loading, lookup, each command's dialogue, and the menu
// loop at an end of input or a failure.
#include "Catalogo.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Consola.h"
#include "PublicacaoLivro.h"
#include "captura.h"
#include "embutidos.h"
#include "funcoes.h"

namespace {

static_assert(!std::is_copy_constructible<Catalogo>::value, "the catalogue owns its publications");
static_assert(!std::is_copy_assignable<Catalogo>::value, "the catalogue owns its publications");

const std::string kCabecalhoLista =
    "\n\nLista de Publicacoes:\n\n   Ref.  Tipo  \n   " + std::string(107, '-') + "\n";
const std::string kCabecalhoCitacoes =
    "\n\n   Lista de Citacoes solicitadas:\n   " + std::string(107, '-') + "\n";
const std::string kAviso = "\n   Referencia: \n\n      AVISO - Referencia nao existe! \n\n\n";
const std::string kPausa = "\n\n   [Enter] para continuar...";

// A publication that counts its own destruction; its title is in its citation.
class Sonda : public PublicacaoBase {
 public:
  Sonda(std::string ref, std::string tt, int* destruidas)
      : PublicacaoBase(std::move(ref), std::move(tt), {}, ""), destruidas_(destruidas) {}
  ~Sonda() override { ++*destruidas_; }
  std::string constroiCitacao() const override { return "citacao de " + titulo; }

 private:
  int* destruidas_;
};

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

// The built-in catalogue, loaded afresh for each test.
class CatalogoCarregadoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carregamento = dialogo("", [this] { catalogo.carregarListas(); });
  }

  // The detail view of the built-in publication `ref`.
  std::string detalheDe(const char* ref) const {
    return dialogo("", [&] { catalogo.encontrarPublicacao(ref)->printTodaInformacao(); });
  }

  Catalogo catalogo;
  std::string carregamento;  // what the loading wrote
};

TEST_F(CatalogoCarregadoTest, LoadingWritesTheStartMessageAndFillsTheCatalogueOnce) {
  EXPECT_EQ(carregamento, "a carregar lista de Publicacoes ...\n");
  // Loading again replaces the content rather than adding to it.
  EXPECT_EQ(dialogo("", [&] { catalogo.carregarListas(); }), carregamento);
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

TEST_F(CatalogoCarregadoTest, LookupIsExactAndCaseSensitive) {
  for (const char* ref : {"l0004", " L0004", "L0004 ", "L000", "L00044", "", "L0004\r"}) {
    SCOPED_TRACE(legivel(ref));
    EXPECT_EQ(catalogo.encontrarPublicacao(ref), nullptr);
  }
}

TEST(CatalogoTest, OwnsItsPublicationsAndFindsTheFirstOfEqualReferences) {
  int destruidas = 0;
  {
    Catalogo catalogo;
    auto primeira = std::make_unique<Sonda>("R1", "primeira", &destruidas);
    const PublicacaoBase* const enderecoPrimeira = primeira.get();
    catalogo.adicionarPublicacao(std::move(primeira));
    catalogo.adicionarPublicacao(std::make_unique<Sonda>("R1", "segunda", &destruidas));
    catalogo.adicionarPublicacao(std::make_unique<Sonda>("R2", "terceira", &destruidas));
    EXPECT_EQ(catalogo.encontrarPublicacao("R1"), enderecoPrimeira);
    EXPECT_EQ(dialogo("R1\nS\nR2\nS\nR1\nN\n", [&] { catalogo.gerarCitacoes(); }),
              "\n   Referencia:    Mais referencias? [S/N]: "
              "\n   Referencia:    Mais referencias? [S/N]: "
              "\n   Referencia:    Mais referencias? [S/N]: " +
                  kCabecalhoCitacoes +
                  "   Ref: R1\n      citacao de primeira\n"
                  "   Ref: R2\n      citacao de terceira\n"
                  "   Ref: R1\n      citacao de primeira\n");
    EXPECT_EQ(destruidas, 0);  // borrowed by the command, never deleted by it
  }
  EXPECT_EQ(destruidas, 3);
}

TEST_F(CatalogoCarregadoTest, CommandsConsumeExactlyTheirOwnInput) {
  std::string resto;
  const auto consulta = [&] { catalogo.consultarPublicacao(); };
  const auto cita = [&] { catalogo.gerarCitacoes(); };

  dialogo("L0004\nresto", consulta, &resto);
  EXPECT_EQ(resto, "resto");

  // "Sim": the answer is S, the i is discarded, "m" is the next reference.
  const std::string saida = dialogo("L0004\nSim\nNao\nresto", cita, &resto);
  EXPECT_PRED_FORMAT2(testing::IsSubstring, "   m: Referencia nao encontrada\n", saida);
  EXPECT_EQ(resto, "o\nresto");
}

TEST_F(CatalogoCarregadoTest, EndOfInputStopsTheCitationQuestionsAndKeepsWhatWasAsked) {
  const std::string citacaoL0004 =
      "   Ref: L0004\n      Brannholt, T., (2013), \"Brannholt on politics\", : Princeton University "
      "Press\n";
  EXPECT_EQ(dialogo("L0004\n", [&] { catalogo.gerarCitacoes(); }),
            "\n   Referencia:    Mais referencias? [S/N]: " + kCabecalhoCitacoes + citacaoL0004);
  EXPECT_EQ(dialogo("L0004\ns\n", [&] { catalogo.gerarCitacoes(); }),
            "\n   Referencia:    Mais referencias? [S/N]: \n   Referencia: " + kCabecalhoCitacoes +
                citacaoL0004);
  // A last line without its end of line is still a reference; the end of
  // the input is then known, and no answer can come to another question.
  EXPECT_EQ(dialogo("L0004", [&] { catalogo.gerarCitacoes(); }),
            "\n   Referencia: " + kCabecalhoCitacoes + citacaoL0004);
  EXPECT_EQ(dialogo("L0004\nx", [&] { catalogo.gerarCitacoes(); }),
            "\n   Referencia:    Mais referencias? [S/N]: " + kCabecalhoCitacoes + citacaoL0004);
  EXPECT_EQ(dialogo("", [&] { catalogo.consultarPublicacao(); }), "\n   Referencia: ");
}

// ---------------------------------------------------------------------------
// The menu loop when a write or a read fails.

const std::string kSessao = "1\n\n2\nL0004\n\n3\nP0026\nS\nnada\nN\n\n9\n4\n";

// The menu loop runs a catalogue of its own; the loaded one gives the views
// that it must write.
class MenuLoopTest : public CatalogoCarregadoTest {};

TEST_F(MenuLoopTest, AFailedWriteStopsTheDialogueBeforeAnyFurtherRead) {
  std::string completa;
  {
    EntradaSimulada teclado(kSessao);
    CapturaSaida ecra;
    Catalogo().processaCatalogo();
    completa = ecra.texto();
    ASSERT_EQ(estadoDialogo(), Estado::continua);
  }
  // At the first write, inside a prompt, at a line's end, in the listing, at the very last line.
  for (size_t limite : {size_t{0}, size_t{20}, size_t{36}, size_t{700}, completa.size() - 1}) {
    SCOPED_TRACE(limite);
    EntradaSimulada teclado(kSessao);
    std::streamoff lidosNaFalha = -1;
    SaidaLimitada ecra(limite, [&] { lidosNaFalha = teclado.consumidos(); });
    Catalogo().processaCatalogo();
    EXPECT_EQ(estadoDialogo(), Estado::saidaFalhou);
    EXPECT_TRUE(ecra.falhou());
    EXPECT_EQ(ecra.texto(), completa.substr(0, limite));
    EXPECT_EQ(teclado.consumidos(), lidosNaFalha);  // nothing read after the failure
  }
}

TEST_F(MenuLoopTest, AFailedReadStopsTheDialogueWithoutAnotherPromptOrPause) {
  const std::string menu = dialogo("", [] { displayMenu(); });
  const std::string inicio = "a carregar lista de Publicacoes ...\n" + menu;
  const std::string consulta = inicio + std::string(64, '-') + "\nConsultar Publicacoes\n";
  const struct {
    std::string entrada;  // what is read before the failure
    std::string saida;
  } casos[] = {
      {"", inicio + "\n"},
      {"2", inicio + "\n"},  // in place of the character after the choice
      {"2\nL00", consulta + "\n   Referencia: \n"},
      {"2\nL0004\n", consulta + "\n   Referencia: " + detalheDe("L0004") + kPausa + "\n"},
      // The citations accepted so far are still written, as at the end of the input.
      {"3\nL0004\n",
       inicio + std::string(64, '-') +
           "\nGerar Citacoes:\n\n   Referencia:    Mais referencias? [S/N]: " + kCabecalhoCitacoes +
           "   Ref: L0004\n      Brannholt, T., (2013), \"Brannholt on politics\", "
           ": Princeton University Press\n\n"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(legivel(caso.entrada));
    EntradaQueFalha teclado(caso.entrada);
    CapturaSaida ecra;
    Catalogo().processaCatalogo();
    EXPECT_EQ(estadoDialogo(), Estado::entradaFalhou);
    EXPECT_EQ(razaoDaFalha(), EIO);
    EXPECT_EQ(ecra.texto(), caso.saida);
  }
}

// The recorded session through every command, and where its output reaches
// the screen: each line of todos_os_comandos.descargas is what one flush
// hands over, as legivel() shows it. A reader of the program through a pipe,
// a line at a time, relies on each end of line and each prompt there.
TEST(DescargasTest, EachLineAndEachPromptOfASessionReachesTheScreenAsItIsWritten) {
  std::string linhas;
  {
    EntradaSimulada teclado(kTodosOsComandosEntrada);
    CapturaDescargas ecra;
    Catalogo().processaCatalogo();
    for (const std::string& descarga : ecra.descargas()) linhas += legivel(descarga) + "\n";
    EXPECT_EQ(ecra.pendente(), "");
  }
  EXPECT_EQ(linhas, kTodosOsComandosDescargas);
}

}  // namespace
