// The console: the buffer behind std::cout, the reads from std::cin, and
// the reasons and words of a failure.
//
// Why it is fast. The dialogue writes a few hundred short texts between two
// reads, and each end of line is a flush: the cost is in the calls around
// the bytes, not in the bytes. So a text goes straight into std::cout's
// buffer (escreveTexto, inline: one state check and a copy), skipping the
// sentry and the formatting of an insertion; each flush is one fwrite to a
// C stream that has no buffer of its own, and so no fflush to pay; and a
// read takes each character straight from std::cin's buffer, the stream's
// state looked at only where a read met an end. How the dialogue stands is
// the streams' own state bits, read inline.
#include "Consola.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace {

using traits = std::istream::traits_type;

// The slot of a stream's words (std::ios_base::iword) that keeps the error
// number of its failure, beside the state bits that tell of it.
int indiceDaRazao() {
  static const int indice = std::ios_base::xalloc();
  return indice;
}

long& razao(std::ios_base& stream) { return stream.iword(indiceDaRazao()); }

// True when error number `erro` says that the read or write would have had
// to wait: the stream is non-blocking (another program can leave a terminal
// so), and nothing was there yet, or no room.
bool teriaDeEsperar(int erro) {
  return erro == static_cast<int>(std::errc::resource_unavailable_try_again) ||
         erro == static_cast<int>(std::errc::operation_would_block);
}

// After C stream `f` failed with the reason in errno: if it is one to wait
// for, clears its error, waits a little, and yields true, so that the read
// or write is tried again; it was a failure otherwise. The pause is short
// for a person at a keyboard and long for a processor.
bool esperaPor(std::FILE* f) {
  if (std::ferror(f) == 0 || !teriaDeEsperar(errno)) return false;
  std::clearerr(f);
  errno = 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return true;
}

// Takes the next character of std::cin straight from its buffer: the
// stream's own checks around each character would cost more than it. At
// the end of the input the stream is at its end and has failed, as after
// its own reads. std::cin reads through C's stdin, which tells a read error
// from an end only by its error flag: then, and when the buffer throws,
// the stream is left bad.
traits::int_type tira() {
  for (;;) {
    traits::int_type lido = traits::eof();
    try {
      lido = std::cin.rdbuf()->sbumpc();
    } catch (...) {
      std::cin.setstate(std::ios::badbit);
      return lido;
    }
    if (!traits::eq_int_type(lido, traits::eof())) return lido;
    if (esperaPor(stdin)) continue;
    std::cin.setstate(std::ferror(stdin) != 0 ? std::ios::badbit
                                              : std::ios::eofbit | std::ios::failbit);
    return lido;
  }
}

// As os.flush(), straight to the stream's buffer.
void descarrega(std::ostream& os) {
  if (os.rdstate() == std::ios::goodbit && os.rdbuf()->pubsync() == -1) {
    os.setstate(std::ios::badbit);
  }
}

// Runs `leitura` on std::cin once std::cout has shown everything it holds,
// unless the dialogue has already stopped. True when it read something; a
// read that failed part way keeps its reason and reports nothing.
template <typename Leitura>
bool le(Leitura leitura) {
  descarrega(std::cout);
  if (estadoDialogo() != Estado::continua) return false;
  errno = 0;
  const bool lido = leitura();
  if (!std::cin.bad()) return lido;
  razao(std::cin) = errno;
  return false;
}

// Writes the one line on standard error that says what failed, and the
// reason when the system gave one; yields the program's status.
int falhou(const char* oQue, int erro) {
  std::string linha = std::string("catalogo: ") + oQue;
  if (erro != 0) linha += ": " + razaoDoErro(erro);
  std::cerr << linha << fimDeLinha;
  return EXIT_FAILURE;
}

}  // namespace

std::ostream& fimDeLinha(std::ostream& os) {
  if (os.rdstate() != std::ios::goodbit) return os;
  std::streambuf* const buffer = os.rdbuf();
  if (traits::eq_int_type(buffer->sputc('\n'), traits::eof()) || buffer->pubsync() == -1) {
    os.setstate(std::ios::badbit);
  }
  return os;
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
      {std::errc::invalid_argument, "argumento invalido"},
      {std::errc::resource_unavailable_try_again, "recurso temporariamente indisponivel"},
      {std::errc::operation_would_block, "recurso temporariamente indisponivel"},
      {std::errc::interrupted, "chamada interrompida"},
      {std::errc::no_such_device_or_address, "dispositivo inexistente"},
      {std::errc::read_only_file_system, "sistema de ficheiros so de leitura"},
  };
  for (const auto& r : kRazoes) {
    if (static_cast<int>(r.codigo) == erro) return r.razao;
  }
  return std::generic_category().message(erro);
}

int razaoDaFalha() {
  switch (estadoDialogo()) {
    case Estado::entradaFalhou:
      return static_cast<int>(razao(std::cin));
    case Estado::saidaFalhou:
      return static_cast<int>(razao(std::cout));
    default:
      return 0;
  }
}

int terminaDialogo() {
  // The status covers everything written, the last bytes included.
  std::cout.flush();
  switch (estadoDialogo()) {
    case Estado::saidaFalhou:
      return falhou("erro ao escrever na saida padrao", razaoDaFalha());
    case Estado::entradaFalhou:
      return falhou("erro ao ler a entrada padrao", razaoDaFalha());
    default:
      return EXIT_SUCCESS;
  }
}

Consola::Consola(std::ostream& stream, std::FILE* destino)
    : stream_(stream),
      anterior_(stream.rdbuf()),
      consolaAnterior_(stream.pword(indice())),
      destino_(destino),
      // A C stream that keeps a buffer after all is flushed after each
      // write, so that everything is still handed over at each flush.
      destinoSemBuffer_(std::setvbuf(destino, nullptr, _IONBF, 0) == 0) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  razao(stream_) = 0;
  stream_.pword(indice()) = this;
  stream_.rdbuf(this);
}

Consola::~Consola() {
  despeja();
  // The stream's former console, if it had one, is its console again.
  stream_.pword(indice()) = consolaAnterior_;
  stream_.rdbuf(anterior_);
}

int Consola::erro() const { return static_cast<int>(razao(stream_)); }

Consola::int_type Consola::overflow(int_type c) {
  if (!despeja()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

// A text that fits is copied at once; a longer one goes the base class's
// way, which hands the buffer over each time it is full.
std::streamsize Consola::xsputn(const char_type* s, std::streamsize n) {
  if (poe(std::string_view(s, static_cast<std::size_t>(n)))) return n;
  return std::streambuf::xsputn(s, n);
}

int Consola::sync() { return despeja() ? 0 : -1; }

bool Consola::despeja() {
  const auto tamanho = static_cast<std::size_t>(pptr() - pbase());
  if (tamanho == 0) return true;
  const std::string_view texto(pbase(), tamanho);
  pbump(-static_cast<int>(tamanho));
  errno = 0;
  const std::size_t escrito = std::fwrite(texto.data(), 1, texto.size(), destino_);
  if (escrito == texto.size() && destinoSemBuffer_) return true;
  return despejaResto(texto.substr(escrito));
}

bool Consola::despejaResto(std::string_view resto) {
  for (;;) {
    if (resto.empty() && (destinoSemBuffer_ || std::fflush(destino_) == 0)) return true;
    if (!esperaPor(destino_)) break;
    resto.remove_prefix(std::fwrite(resto.data(), 1, resto.size(), destino_));
  }
  if (razao(stream_) == 0) razao(stream_) = errno;
  return false;
}
