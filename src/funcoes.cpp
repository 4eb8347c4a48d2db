// The console routines: the menu, the pause, the reads, the choice protocol
// and how the dialogue stands.
#include "funcoes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <system_error>

namespace {

// The error number that the system gave for the read that failed, or 0. It
// belongs with std::cin, which is global too.
int erroDaLeitura = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// As os.flush(), straight to the stream's buffer.
void descarrega(std::ostream& os) {
  if (os.good() && os.rdbuf()->pubsync() == -1) os.setstate(std::ios::badbit);
}

using traits = std::istream::traits_type;

// Takes the next character of std::cin straight from its buffer, and marks
// the stream as its own reads would: at the end of the input it is at its
// end and has failed, and a buffer that throws (a read error) leaves it bad.
// The stream's own checks around each character would cost more than it.
traits::int_type tira() {
  traits::int_type lido = traits::eof();
  try {
    lido = std::cin.rdbuf()->sbumpc();
  } catch (...) {
    std::cin.setstate(std::ios::badbit);
    return lido;
  }
  if (traits::eq_int_type(lido, traits::eof())) {
    std::cin.setstate(std::ios::eofbit | std::ios::failbit);
  }
  return lido;
}

// Runs `leitura` on std::cin once std::cout has shown everything it holds,
// unless the dialogue has already stopped. True when it read something.
template <typename Leitura>
bool le(Leitura leitura) {
  descarrega(std::cout);
  if (estadoDialogo() != Estado::continua) return false;
  errno = 0;
  const bool lido = leitura();
  // A read that fails part way through a line may still report the
  // characters taken before the failure: they are dropped with it.
  if (estadoDialogo() == Estado::entradaFalhou) {
    erroDaLeitura = errno;
    return false;
  }
  return lido;
}

}  // namespace

std::ostream& fimDeLinha(std::ostream& os) {
  if (!os.good()) {
    os.setstate(std::ios::failbit);
  } else if (std::ostream::traits_type::eq_int_type(os.rdbuf()->sputc('\n'),
                                                    std::ostream::traits_type::eof())) {
    os.setstate(std::ios::badbit);
  } else {
    descarrega(os);
  }
  return os;
}

void escreveTexto(std::string_view texto) {
  const auto tamanho = static_cast<std::streamsize>(texto.size());
  if (!std::cout.good()) {
    std::cout.setstate(std::ios::failbit);
  } else if (std::cout.rdbuf()->sputn(texto.data(), tamanho) != tamanho) {
    std::cout.setstate(std::ios::badbit);
  }
}

void displayMenu() {
  escreveLinha("\n--------------------------------------------------------------");
  escreveLinha(" Publicacoes                                 ");
  escreveLinha(kTracos);
  escreveLinha("   [1] Listar Publicacoes                               ");
  escreveLinha("   [2] Consultar Publicacao                             ");
  escreveLinha("   [3] Gerar Citacoes                                   ");
  escreveLinha("   [4] Sair do Programa                                 ");
  escreveLinha(kTracos);
  escreve("        Seleccione uma opcao: ");
}

void EnterContinuar() {
  std::cin.clear();
  escreve("\n\n   [Enter] para continuar...");
  char ignorado = 0;
  leCaracter(ignorado);
}

bool isNumber(const std::string& texto) {
  return std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool pergunta(const char* texto) {
  if (estadoDialogo() != Estado::continua) return false;
  escreve(texto);
  return true;
}

Estado estadoDialogo() {
  // The input first: no read is tried once the output has failed, but the
  // last line may still be written after a failed read, and fail in turn.
  // std::cin reads through C's stdin, which keeps a read error on its error
  // flag while the stream sees only an end; a buffer that throws on a read
  // error makes the stream bad instead.
  if (std::cin.bad() || std::ferror(stdin) != 0) return Estado::entradaFalhou;
  if (std::cout.fail()) return Estado::saidaFalhou;
  if (std::cin.eof()) return Estado::entradaTerminada;
  return Estado::continua;
}

int erroLeitura() { return estadoDialogo() == Estado::entradaFalhou ? erroDaLeitura : 0; }

std::string razaoDoErro(int erro) {
  static const struct {
    std::errc codigo;
    const char* razao;
  } kRazoes[] = {
      {std::errc::no_space_on_device, "sem espaco no dispositivo"},
      {std::errc::broken_pipe, "tubo fechado pelo leitor"},
      {std::errc::bad_file_descriptor, "descritor invalido"},
      {std::errc::io_error, "erro de entrada/saida"},
      {std::errc::file_too_large, "ficheiro demasiado grande"},
      {std::errc::is_a_directory, "e uma pasta"},
      {std::errc::permission_denied, "sem permissao"},
      {std::errc::operation_not_permitted, "operacao nao permitida"},
  };
  for (const auto& r : kRazoes) {
    if (static_cast<int>(r.codigo) == erro) return r.razao;
  }
  return std::generic_category().message(erro);
}

bool leCaracter(char& c) {
  return le([&c] {
    const auto lido = tira();
    if (traits::eq_int_type(lido, traits::eof())) return false;
    c = traits::to_char_type(lido);
    return true;
  });
}

bool leLinha(std::string& linha) {
  return le([&linha] {
    linha.clear();
    for (;;) {
      const auto lido = tira();
      if (traits::eq_int_type(lido, traits::eof())) return !linha.empty();
      const char c = traits::to_char_type(lido);
      if (c == '\n') return true;
      linha += c;
    }
  });
}

bool leEscolha(const std::string& validas, const char* invalida, char& escolha) {
  for (;;) {
    if (!leCaracter(escolha)) return false;
    // Normally the end-of-line character. If the input ends here instead,
    // the answer stands; if the read fails, the dialogue stops.
    char ignorado = 0;
    if (!leCaracter(ignorado) && estadoDialogo() != Estado::entradaTerminada) return false;
    if (validas.find(escolha) != std::string::npos) return true;
    if (!pergunta(invalida)) return false;
  }
}
