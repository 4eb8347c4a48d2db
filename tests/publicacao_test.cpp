// Tests of the publication kinds: one suite that every kind shares, then
// each kind's own citation, listing row and detail view.
#include <gtest/gtest.h>

#include <cstddef>
#include <ios>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Autor.h"
#include "PublicacaoBase.h"
#include "PublicacaoLivro.h"
#include "PublicacaoPeriodico.h"
#include "PublicacaoWeb.h"
#include "captura.h"

namespace {

// Arguments run surname, first name, middle name. A citation puts the surname first and cuts the
// others to initials, while listing and detail views write the names in full, surname last. An
// empty middle name adds neither an initial nor a second space, and one already shortened to "V."
// is cited as "V.", with a single full stop. Expected texts all through the file spell these names
// out, so changing a constant means changing them too.
const Autor kBrannholt("Brannholt", "Torvild", "");
const Autor kKetterby("Ketterby", "Eduino", "V.");
const Autor kPelluzzi("Pelluzzi", "Oswin", "Fernhal");
const Autor kQuorrin("Quorrin", "Ignatz", "");
const Autor kZambrelli("Zambrelli", "Lisandro", "K.");
const Autor kMorvak("Morvak", "Ulric", "");
const Autor kHaldemark("Haldemark", "Casimir", "");

// ---------------------------------------------------------------------------
// The common record.

TEST(PublicacaoBaseTest, CitationAuthorListJoinsWithCommasAndAmpersand) {
  struct Caso {
    std::vector<Autor> autores;
    std::string esperado;
  };
  // For n authors there are n - 1 separators: the last is " & " and those before it are ", ". Two
  // authors thus get the ampersand alone, and four get two commas and then the ampersand. The
  // final row holds the same author twice, since equal entries are not merged.
  const std::vector<Caso> casos = {
      {{}, ""},
      {{kBrannholt}, "Brannholt, T."},
      {{kMorvak, kHaldemark}, "Morvak, U. & Haldemark, C."},
      {{kPelluzzi, kBrannholt, kQuorrin}, "Pelluzzi, O. F., Brannholt, T. & Quorrin, I."},
      {{kPelluzzi, kBrannholt, kQuorrin, kKetterby},
       "Pelluzzi, O. F., Brannholt, T., Quorrin, I. & Ketterby, E. V."},
      {{kBrannholt, kBrannholt}, "Brannholt, T. & Brannholt, T."},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.esperado);
    // Title and year stay fixed, so a mismatch can come from the author list alone.
    const PublicacaoBase publ("X1", "Titulo", caso.autores, "2000");
    // The ", (" before the year does not depend on there being authors: with an empty list the
    // citation begins with that comma.
    EXPECT_EQ(publ.constroiCitacao(), caso.esperado + ", (2000), \"Titulo\"");
  }
}

TEST(PublicacaoBaseTest, BaseCitationCopiesYearAndTitleUnchanged) {
  EXPECT_EQ(PublicacaoBase("L0003", "O Livro Impossivel", {kPelluzzi, kBrannholt, kQuorrin}, "1980")
                .constroiCitacao(),
            "Pelluzzi, O. F., Brannholt, T. & Quorrin, I., (1980), \"O Livro Impossivel\"");
  EXPECT_EQ(PublicacaoBase("L0004", "Brannholt on politics", {}, "2013").constroiCitacao(),
            ", (2013), \"Brannholt on politics\"");
  // Quotes inside a title are neither escaped nor doubled, and an empty year leaves its
  // parentheses standing as "()".
  EXPECT_EQ(PublicacaoBase("", "Diz \"sim\"", {kBrannholt}, "").constroiCitacao(),
            "Brannholt, T., (), \"Diz \"sim\"\"");
  // A default-constructed record cites as one whose fields are all empty; the punctuation alone
  // remains.
  EXPECT_EQ(PublicacaoBase().constroiCitacao(), ", (), \"\"");
}

// Copies are checked in both directions: changes to the vector given to the constructor, and to
// the one that getLAutores returns, must not show in a later citation.
TEST(PublicacaoBaseTest, AuthorListIsHandedOutAndTakenInAsCopies) {
  std::vector<Autor> autores = {kBrannholt};
  PublicacaoBase publ("L0004", "Brannholt on politics", autores, "2013");
  autores.push_back(kQuorrin);  // the creator's list is its own

  std::vector<Autor> copia = publ.getLAutores();
  // An ASSERT, not an EXPECT, because copia[0] is indexed below and must exist.
  ASSERT_EQ(copia.size(), 1u);
  copia.push_back(kKetterby);
  // Changes an element as well as the list's length, so that sharing the authors themselves would
  // be noticed too.
  copia[0].setSobrenome("Outro");
  EXPECT_EQ(publ.constroiCitacao(), "Brannholt, T., (2013), \"Brannholt on politics\"");

  // The setter replaces the list and does not append to it: an empty list removes the author given
  // at construction, and the citation falls back to its leading comma.
  publ.setLAutores({});
  EXPECT_TRUE(publ.getLAutores().empty());
  EXPECT_EQ(publ.constroiCitacao(), ", (2013), \"Brannholt on politics\"");
}

TEST(PublicacaoBaseTest, SettersReplaceAndBasePrintsWriteNothing) {
  PublicacaoBase publ;
  publ.setReferencia("R1");
  publ.setTitulo("T");
  publ.setAno("1999");
  EXPECT_EQ(publ.getReferencia(), "R1");
  EXPECT_EQ(publ.getTitulo(), "T");
  EXPECT_EQ(publ.getAno(), "1999");
  // On a plain PublicacaoBase both prints yield the empty string, so the text expected from the
  // kinds further down is what their own versions of these methods write.
  EXPECT_EQ(dialogo("",
                    [&] {
                      publ.printItemLista();
                      publ.printTodaInformacao();
                    }),
            "");
}

// ---------------------------------------------------------------------------
// What the three kinds share, run over each of them.

template <typename T>
struct Tipo;

// The primary template is declared but not defined, so a kind added to Kinds without a
// specialisation like this one does not compile. A specialisation supplies a factory and the
// pieces of text in which the kinds differ; the shared tests build their expected output from
// those.
template <>
struct Tipo<PublicacaoLivro> {
  // The order here is reference, authors, title, so that the title can default; the constructor
  // takes the title before the authors. The result is held as a PublicacaoBase, so the shared
  // tests reach the kind's methods by virtual dispatch, and deleting it relies on the base having
  // a virtual destructor.
  static std::unique_ptr<PublicacaoBase> cria(std::string ref, std::vector<Autor> laa,
                                              std::string tt = "Titulo") {
    return std::make_unique<PublicacaoLivro>(ref, tt, laa, "2001", "Lisboa", "Editora");
  }
  static constexpr char kLetra = 'L';
  static constexpr const char* kNome = "Livro";
  static constexpr const char* kRotulo = "Livro";  // names the suite's run
  // What the citation adds after the title's closing quote.
  static constexpr const char* kCauda = ", Lisboa: Editora";
  // Whole lines, newline included, that the listing row adds below the authors. A book adds none;
  // the other two kinds add one, indented by fifteen blanks like the authors' line.
  static constexpr const char* kLinhasExtra = "";
};

template <>
struct Tipo<PublicacaoPeriodico> {
  static std::unique_ptr<PublicacaoBase> cria(std::string ref, std::vector<Autor> laa,
                                              std::string tt = "Titulo") {
    // Volume, issue, first page and last page are four different values, so two of them exchanged
    // would show in kCauda: "3" stands bare, "12" goes in parentheses, and "7" and "9" become "pg.
    // 7-9".
    return std::make_unique<PublicacaoPeriodico>(ref, tt, laa, "2001", "Revista", "3", "12", "7",
                                                 "9");
  }
  static constexpr char kLetra = 'P';
  static constexpr const char* kNome = "Artigo em Publicacao Periodica";
  static constexpr const char* kRotulo = "Periodico";  // names the suite's run
  static constexpr const char* kCauda = ", Revista, 3, (12), pg. 7-9";
  static constexpr const char* kLinhasExtra = "               Revista\n";
};

template <>
struct Tipo<PublicacaoWeb> {
  static std::unique_ptr<PublicacaoBase> cria(std::string ref, std::vector<Autor> laa,
                                              std::string tt = "Titulo") {
    return std::make_unique<PublicacaoWeb>(ref, tt, laa, "2001", "example.org");
  }
  static constexpr char kLetra = 'W';
  static constexpr const char* kNome = "Artigo Publicado na Internet";
  static constexpr const char* kRotulo = "Web";  // names the suite's run
  // The address appears unlabelled both here and in the listing's extra line; the "url" label
  // belongs to the detail view.
  static constexpr const char* kCauda = ", example.org";
  static constexpr const char* kLinhasExtra = "               example.org\n";
};

template <typename T>
class KindTest : public ::testing::Test {
 protected:
  using K = Tipo<T>;
};

// Names each kind's run of the suite by the kind.
struct NomeDoTipo {
  // GoogleTest passes the type's index, which is not needed because the labels already differ.
  // kRotulo is used and not kNome, since kNome can contain spaces, which do not belong in a test's
  // name.
  template <typename T>
  static std::string GetName(int) {
    return Tipo<T>::kRotulo;
  }
};

using Kinds = ::testing::Types<PublicacaoLivro, PublicacaoPeriodico, PublicacaoWeb>;
TYPED_TEST_SUITE(KindTest, Kinds, NomeDoTipo);

// Sets std::cout's fill and adjustment away from the defaults while it
// lives, and then puts them back.
class FormatoAlheio {
 public:
  // fill('*') sets the new fill and returns the old one, so a single call both changes and saves
  // it. The flags must be read here, before the body alters them, or the destructor would put back
  // the altered ones.
  FormatoAlheio() : preenchimento_(std::cout.fill('*')), flags_(std::cout.flags()) {
    // The mask clears whichever adjustment was set before setting left; without it, left could end
    // up set together with right or internal.
    std::cout.setf(std::ios::left, std::ios::adjustfield);
  }
  // A copy would restore the same saved state a second time, possibly over a later change to
  // std::cout.
  FormatoAlheio(const FormatoAlheio&) = delete;
  FormatoAlheio& operator=(const FormatoAlheio&) = delete;
  ~FormatoAlheio() {
    std::cout.fill(preenchimento_);
    // Puts back the whole set of flags, not just the adjustment, so other formatting changed
    // during the object's life is undone as well.
    std::cout.flags(flags_);
  }

 private:
  char preenchimento_;
  std::ios::fmtflags flags_;
};

TYPED_TEST(KindTest, ListingRowPadsTheReferenceToEightColumnsOnly) {
  using K = typename TestFixture::K;
  const std::string coluna = std::string("   ") + K::kLetra + "   ";
  // Eight is a minimum width, not a limit. "L0093" has five characters and gets three blanks in
  // front, "ABCDEFGH" fits exactly, and longer references are written whole and push the rest of
  // the row to the right. A reference of two blanks comes out just like an empty one, as eight
  // blanks.
  const struct {
    std::string ref;
    std::string primeiraLinha;
  } casos[] = {
      {"", "        " + coluna + "Titulo\n"},
      {"A", "       A" + coluna + "Titulo\n"},
      {"L0093", "   L0093" + coluna + "Titulo\n"},
      {"ABCDEFG", " ABCDEFG" + coluna + "Titulo\n"},
      {"ABCDEFGH", "ABCDEFGH" + coluna + "Titulo\n"},
      {"ABCDEFGHI", "ABCDEFGHI" + coluna + "Titulo\n"},
      {"ABCDEFGHIJ", "ABCDEFGHIJ" + coluna + "Titulo\n"},
      {"  ", "        " + coluna + "Titulo\n"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(legivel(caso.ref));
    const auto publ = K::cria(caso.ref, {kBrannholt, kKetterby});
    // A ", " follows each author in this line, the last one included, unlike the citation, where
    // separators stand between authors. The closing "x7" comes from the writes made after the row.
    const std::string linha = caso.primeiraLinha +
                              "               Torvild Brannholt, Eduino V. Ketterby, \n" +
                              K::kLinhasExtra + "x7";
    // What follows the row is written unpadded: the row leaves no width.
    const auto linhaEDepois = [&] {
      publ->printItemLista();
      std::cout << "x" << 7;
    };
    EXPECT_EQ(dialogo("", linhaEDepois), linha);
    // The padding is blanks on the left whatever the stream's own fill and
    // adjustment, as every other write of the program.
    const FormatoAlheio formato;
    // The same row is expected under the altered format. As formato is local to the loop's body,
    // std::cout has its former format again before the next case makes its first, plain check.
    EXPECT_EQ(dialogo("", linhaEDepois), linha);
  }
}

// Checks the beginning and the end of the detail view, which the kinds share apart from their name
// and citation. The line between them, such as a book's "Edicao", is left to each kind's own
// tests.
TYPED_TEST(KindTest, DetailViewFrame) {
  using K = typename TestFixture::K;
  const auto publ = K::cria("R1", {kKetterby});
  const std::string citacao = "Ketterby, E. V., (2001), \"Titulo\"" + std::string(K::kCauda);
  EXPECT_EQ(publ->constroiCitacao(), citacao);

  const std::string vista = dialogo("", [&] { publ->printTodaInformacao(); });
  const std::string inicio = std::string("\n   Tipo: ") + K::kNome +
                             "\n\n"
                             "\n         Titulo : Titulo\n"
                             "\n         Autor  : Eduino V. Ketterby, \n\n         ";
  const std::string fim = "\n         Citacao: \n\n            " + citacao + "\n";
  EXPECT_EQ(vista.substr(0, inicio.size()), inicio);
  // Must stop the test when the view is too short: the subtraction below is unsigned and would
  // wrap round to a huge position, at which substr throws std::out_of_range.
  ASSERT_GE(vista.size(), fim.size());
  EXPECT_EQ(vista.substr(vista.size() - fim.size()), fim);
  // Writing it again writes the same bytes: nothing changed.
  EXPECT_EQ(dialogo("", [&] { publ->printTodaInformacao(); }), vista);
}

TYPED_TEST(KindTest, ACitationIsMadeAtItsOwnLength) {
  using K = typename TestFixture::K;
  // Short and long titles, and none, one or three authors: the citation's
  // room is its length, give or take the library's rounding of a string's
  // room (at most 15 more), never room given in advance or left by growing.
  const struct {
    std::vector<Autor> autores;
    std::string inicio;
  } autorias[] = {
      {{}, ""},
      {{kKetterby}, "Ketterby, E. V."},
      {{kPelluzzi, kBrannholt, kQuorrin}, "Pelluzzi, O. F., Brannholt, T. & Quorrin, I."},
  };
  for (const std::size_t tamanhoDoTitulo : {std::size_t{1}, std::size_t{300}}) {
    for (const auto& autoria : autorias) {
      const std::string titulo(tamanhoDoTitulo, 't');
      SCOPED_TRACE(autoria.inicio + " " + std::to_string(tamanhoDoTitulo));
      const auto publ = K::cria("R1", autoria.autores, titulo);
      // Initialised straight from the returned value, so the capacity measured below is that of
      // the string the method built. Assigning a copy of it would measure the copy's room instead.
      const std::string citacao = publ->constroiCitacao();
      EXPECT_EQ(citacao, autoria.inicio + ", (2001), \"" + titulo + "\"" + K::kCauda);
      // The shortest citation here is a web article's with no authors and a one-letter title: 11
      // characters up to the opening quote, 1 of title, 1 closing quote and 13 of address make 26,
      // so its capacity may be at most 41.
      EXPECT_LE(citacao.capacity(), citacao.size() + 15);
    }
  }
}

TYPED_TEST(KindTest, WithoutAuthorsTheNameLinesAreBareAndTheCitationStartsWithTheComma) {
  using K = typename TestFixture::K;
  const auto publ = K::cria("R1", {});
  EXPECT_EQ(publ->constroiCitacao(), ", (2001), \"Titulo\"" + std::string(K::kCauda));
  // The authors' line is still written when there are none: its fifteen blanks and its newline
  // remain, so a row has the same number of lines with or without authors.
  EXPECT_EQ(
      dialogo("", [&] { publ->printItemLista(); }),
      std::string("      R1   ") + K::kLetra + "   Titulo\n               \n" + K::kLinhasExtra);
  // IsSubstring takes the text sought first and the text searched second, and a failure prints
  // both.
  EXPECT_PRED_FORMAT2(testing::IsSubstring, "\n         Titulo : Titulo\n\n         Autor  : \n\n",
                      dialogo("", [&] { publ->printTodaInformacao(); }));
}

// ---------------------------------------------------------------------------
// Books.

TEST(PublicacaoLivroTest, FormsOfABookWithCityAndPublisher) {
  const PublicacaoLivro livro("L0093", "Influencia", {kZambrelli}, "1987", "Port Harcourt",
                              "H. Sauvenne");
  EXPECT_EQ(livro.constroiCitacao(),
            "Zambrelli, L. K., (1987), \"Influencia\", Port Harcourt: H. Sauvenne");
  EXPECT_EQ(dialogo("", [&] { livro.printItemLista(); }),
            "   L0093   L   Influencia\n"
            "               Lisandro K. Zambrelli, \n");
  // The edition line puts the publisher first, then city and year in parentheses, whereas the
  // citation puts the city before the publisher. Two blank lines separate the edition from
  // "Citacao".
  EXPECT_EQ(dialogo("", [&] { livro.printTodaInformacao(); }),
            "\n"
            "   Tipo: Livro\n"
            "\n"
            "\n"
            "         Titulo : Influencia\n"
            "\n"
            "         Autor  : Lisandro K. Zambrelli, \n"
            "\n"
            "         Edicao : H. Sauvenne ( Port Harcourt, 1987 )\n"
            "\n"
            "\n"
            "         Citacao: \n"
            "\n"
            "            Zambrelli, L. K., (1987), \"Influencia\", Port Harcourt: H. Sauvenne\n");
}

// Neither field's absence changes the layout. Without a city the citation has ", : " before the
// publisher, and without a publisher it ends in ": " with a trailing blank.
TEST(PublicacaoLivroTest, EmptyCityOrPublisherKeepsTheSeparators) {
  const PublicacaoLivro semCidade("L0004", "Brannholt on politics", {kBrannholt}, "2013", "",
                                  "Princeton University Press");
  EXPECT_EQ(semCidade.constroiCitacao(),
            "Brannholt, T., (2013), \"Brannholt on politics\", : Princeton University Press");
  EXPECT_PRED_FORMAT2(testing::IsSubstring,
                      "\n         Edicao : Princeton University Press ( , 2013 )\n\n\n",
                      dialogo("", [&] { semCidade.printTodaInformacao(); }));

  const PublicacaoLivro semEditora("L1", "T", {kBrannholt}, "2013", "Lisboa", "");
  EXPECT_EQ(semEditora.constroiCitacao(), "Brannholt, T., (2013), \"T\", Lisboa: ");
  EXPECT_PRED_FORMAT2(testing::IsSubstring, "\n         Edicao :  ( Lisboa, 2013 )\n",
                      dialogo("", [&] { semEditora.printTodaInformacao(); }));
}

TEST(PublicacaoLivroTest, ThreeAuthorsAndTextsWrittenAsStored) {
  // These texts contain the very characters that the citation uses as separators. They pass
  // through unaltered, so the city "New: York," followed by the citation's own ": " reads "New:
  // York,: ".
  const PublicacaoLivro livro("L0003", "O \"Livro\": um, dois", {kPelluzzi, kBrannholt, kQuorrin},
                              "1980", "New: York,", "Mc\"Graw\"");
  EXPECT_EQ(livro.constroiCitacao(),
            "Pelluzzi, O. F., Brannholt, T. & Quorrin, I., (1980), \"O \"Livro\": um, dois\", "
            "New: York,: Mc\"Graw\"");
  EXPECT_EQ(dialogo("", [&] { livro.printItemLista(); }),
            "   L0003   L   O \"Livro\": um, dois\n"
            "               Oswin Fernhal Pelluzzi, Torvild Brannholt, Ignatz Quorrin, \n");
}

TEST(PublicacaoLivroTest, AnEmptyBookCitesEmptyFieldsAndTheSettersFillThem) {
  PublicacaoLivro livro;
  // This is the base's empty citation, followed by the ", " and ": " that a book adds around its
  // city and publisher.
  EXPECT_EQ(livro.constroiCitacao(), ", (), \"\", : ");
  livro.setCidade("Porto");
  livro.setEditora("Asa");
  EXPECT_EQ(livro.getCidade(), "Porto");
  EXPECT_EQ(livro.getEditora(), "Asa");
  EXPECT_EQ(livro.constroiCitacao(), ", (), \"\", Porto: Asa");
}

// ---------------------------------------------------------------------------
// Articles in periodicals.

TEST(PublicacaoPeriodicoTest, FormsOfAnArticleWithEveryField) {
  const PublicacaoPeriodico artigo("P1032", "The framing of decisions and the psychology of choice",
                                   {kMorvak, kHaldemark}, "1981", "science", "811", "4481", "453",
                                   "458");
  // Shared by the citation check and the end of the detail view, which must show the same text.
  // The two label the article's data differently: "811, (4481), pg. 453-458" here, "Vol.: 811, N.:
  // 4481, pgs. 453-458" in the view's "Publi." line.
  const std::string citacao =
      "Morvak, U. & Haldemark, C., (1981), \"The framing of decisions and the psychology of "
      "choice\", science, 811, (4481), pg. 453-458";
  EXPECT_EQ(artigo.constroiCitacao(), citacao);
  EXPECT_EQ(dialogo("", [&] { artigo.printItemLista(); }),
            "   P1032   P   The framing of decisions and the psychology of choice\n"
            "               Ulric Morvak, Casimir Haldemark, \n"
            "               science\n");
  EXPECT_EQ(dialogo("", [&] { artigo.printTodaInformacao(); }),
            "\n"
            "   Tipo: Artigo em Publicacao Periodica\n"
            "\n"
            "\n"
            "         Titulo : The framing of decisions and the psychology of choice\n"
            "\n"
            "         Autor  : Ulric Morvak, Casimir Haldemark, \n"
            "\n"
            "         Publi. : science, Vol.: 811, N.: 4481, pgs. 453-458\n"
            "\n"
            "\n"
            "         Citacao: \n"
            "\n"
            "            " +
                citacao + "\n");
}

TEST(PublicacaoPeriodicoTest, EmptyVolumeIssueOrFirstPageIsLeftOut) {
  struct Caso {
    std::string vol, num, prpg, ultpg;
    std::string cauda;  // the citation after the title's closing quote
    std::string publi;  // the "Publi." line and what ends it
  };
  // How the "Publi." line ends depends on the first page. When there is one, the line is ended and
  // two blank lines follow; when there is none, "Citacao" stands on the very next line.
  const std::string semFim = "\n         Citacao: ";
  const std::string comFim = "\n\n\n         Citacao: ";
  // Volume and issue are left out one by one, together with their labels and commas. The first
  // page alone decides whether the range appears: a last page of "9" without a first is dropped,
  // while a first page of "4" without a last gives "4-". A single blank counts as a value, as the
  // last row shows: the test is for emptiness, not for visible text.
  const std::vector<Caso> casos = {
      {"", "27", "263", "269", ", Revista, (27), pg. 263-269",
       "Publi. : Revista, N.: 27, pgs. 263-269" + comFim},
      {"5", "", "1", "2", ", Revista, 5, pg. 1-2", "Publi. : Revista, Vol.: 5, pgs. 1-2" + comFim},
      {"5", "6", "", "", ", Revista, 5, (6)", "Publi. : Revista, Vol.: 5, N.: 6" + semFim},
      {"", "", "", "9", ", Revista", "Publi. : Revista" + semFim},
      {"", "", "4", "", ", Revista, pg. 4-", "Publi. : Revista, pgs. 4-" + comFim},
      {"", "", "", "", ", Revista", "Publi. : Revista" + semFim},
      {" ", " ", " ", "", ", Revista,  , ( ), pg.  -",
       "Publi. : Revista, Vol.:  , N.:  , pgs.  -" + comFim},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.publi);
    const PublicacaoPeriodico artigo("P1", "T", {kKetterby}, "2005", "Revista", caso.vol, caso.num,
                                     caso.prpg, caso.ultpg);
    EXPECT_EQ(artigo.constroiCitacao(), "Ketterby, E. V., (2005), \"T\"" + caso.cauda);
    const std::string vista = dialogo("", [&] { artigo.printTodaInformacao(); });
    // The text sought starts in the authors' line and runs to the citation's indent, so nothing
    // else can stand between the authors, the "Publi." line and the citation.
    EXPECT_PRED_FORMAT2(testing::IsSubstring,
                        "Eduino V. Ketterby, \n\n         " + caso.publi + "\n\n            ",
                        vista);
    // The listing row never shows volume, issue or pages.
    EXPECT_EQ(dialogo("", [&] { artigo.printItemLista(); }),
              "      P1   P   T\n               Eduino V. Ketterby, \n               Revista\n");
  }
}

// The periodical's name is treated unlike volume, issue and pages: when empty it keeps its ", " in
// the citation, its indented line in the listing and its "Publi." label in the detail view.
TEST(PublicacaoPeriodicoTest, EmptyPeriodicalNameIsStillSeparated) {
  const PublicacaoPeriodico artigo("P1", "T", {}, "2005", "", "", "", "", "");
  EXPECT_EQ(artigo.constroiCitacao(), ", (2005), \"T\", ");
  EXPECT_EQ(dialogo("", [&] { artigo.printItemLista(); }),
            "      P1   P   T\n               \n               \n");
  EXPECT_PRED_FORMAT2(testing::IsSubstring, "Autor  : \n\n         Publi. : \n         Citacao: \n",
                      dialogo("", [&] { artigo.printTodaInformacao(); }));
}

// Five different values, each read back by its getter, reveal a setter that fills the wrong field.
// The citation then matches the tail of an article given the same values by the constructor.
TEST(PublicacaoPeriodicoTest, TheSettersGiveWhatTheGettersAndTheCitationShow) {
  PublicacaoPeriodico artigo;
  artigo.setNmePeriodico("science");
  artigo.setVolume("811");
  artigo.setNumero("4481");
  artigo.setPagInicial("453");
  artigo.setPagFinal("458");
  EXPECT_EQ(artigo.getNmePeriodico(), "science");
  EXPECT_EQ(artigo.getVolume(), "811");
  EXPECT_EQ(artigo.getNumero(), "4481");
  EXPECT_EQ(artigo.getPagInicial(), "453");
  EXPECT_EQ(artigo.getPagFinal(), "458");
  EXPECT_EQ(artigo.constroiCitacao(), ", (), \"\", science, 811, (4481), pg. 453-458");
}

// ---------------------------------------------------------------------------
// Articles on the internet.

TEST(PublicacaoWebTest, FormsOfAWebArticle) {
  const PublicacaoWeb artigo("W1026", "Novamente Brannholt e a teoria do movimento browniano.",
                             {kKetterby}, "2005", "pt.wikipedia.org");
  const std::string citacao =
      "Ketterby, E. V., (2005), \"Novamente Brannholt e a teoria do movimento browniano.\", "
      "pt.wikipedia.org";
  EXPECT_EQ(artigo.constroiCitacao(), citacao);
  EXPECT_EQ(dialogo("", [&] { artigo.printItemLista(); }),
            "   W1026   W   Novamente Brannholt e a teoria do movimento browniano.\n"
            "               Eduino V. Ketterby, \n"
            "               pt.wikipedia.org\n");
  // A single blank line separates the "url" line from "Citacao", where a book's edition line is
  // followed by two.
  EXPECT_EQ(dialogo("", [&] { artigo.printTodaInformacao(); }),
            "\n"
            "   Tipo: Artigo Publicado na Internet\n"
            "\n"
            "\n"
            "         Titulo : Novamente Brannholt e a teoria do movimento browniano.\n"
            "\n"
            "         Autor  : Eduino V. Ketterby, \n"
            "\n"
            "         url    : pt.wikipedia.org\n"
            "\n"
            "         Citacao: \n"
            "\n"
            "            " +
                citacao + "\n");
}

TEST(PublicacaoWebTest, EmptyAddressAndAccessors) {
  PublicacaoWeb artigo("W1", "T", {kKetterby}, "2005", "");
  // An empty address keeps its separator, so the citation ends in ", " with a trailing blank.
  EXPECT_EQ(artigo.constroiCitacao(), "Ketterby, E. V., (2005), \"T\", ");
  EXPECT_EQ(dialogo("", [&] { artigo.printItemLista(); }),
            "      W1   W   T\n               Eduino V. Ketterby, \n               \n");
  EXPECT_PRED_FORMAT2(testing::IsSubstring, "\n\n         url    : \n\n         Citacao: \n",
                      dialogo("", [&] { artigo.printTodaInformacao(); }));
  // The address is stored and cited character for character: the scheme stays, and the quotes in
  // it are not escaped. The citation that follows shows that it is built from the current fields,
  // not from those given at construction.
  artigo.setUrl("http://x/?a=\"b\"");
  EXPECT_EQ(artigo.getUrl(), "http://x/?a=\"b\"");
  EXPECT_EQ(artigo.constroiCitacao(), "Ketterby, E. V., (2005), \"T\", http://x/?a=\"b\"");
}

}  // namespace
