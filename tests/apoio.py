"""What the Python tests of the program share: the screen texts they wait
for, the deadline, the wait for a process to end (or its kill), the reads of
a screen until a text shows, the waits for a program blocked in a read of
its input or asleep, and a pseudo-terminal; and, for a table of cases, the
options that every script takes and a unittest test case with a test for
each row.

A script that uses it calls `principal(casos, __doc__)` from its main: that
reads the command line with argparse, `[--windows] [--prazo SECONDS] [-k
PATTERN] PROGRAM [ARGUMENT...]`, where PROGRAM with its arguments may be a
wrapper around the program, such as an emulator; --prazo is the deadline of
every wait (PRAZO below, the one default of every script), --windows says
that the program is a Windows build run under wine, and -k, with any other
option of unittest's before PROGRAM, goes to unittest, which runs each row
of the table as a test of its own, named after it.
"""
import argparse
import errno
import os
import pty
import re
import select
import signal
import subprocess
import sys
import tempfile
import threading
import time
import types
import unittest


_NUMERO_DE_READ = []  # learnt once, by numero_de_read()
# What the program writes, as it writes it: "\n" is its end of line.
INICIO = b"a carregar lista de Publicacoes ...\n"
MENU = b"        Seleccione uma opcao: "
MENU_INVALIDA = b"        Opcao Invalida.\n        Por favor tente novamente:"
REFERENCIA = b"   Referencia: "
NAO_ENCONTRADA = b": Referencia nao encontrada\n"
MAIS = b"   Mais referencias? [S/N]: "
MAIS_INVALIDA = b"   Opcao Invalida.\n   Mais referencias? [S/N]:"
PAUSA = b"\n\n   [Enter] para continuar..."
TRACOS = b"-" * 64 + b"\n"
ESCRITA = "catalogo: erro ao escrever na saida padrao"
LEITURA = "catalogo: erro ao ler a entrada padrao"
# The reasons that the program words itself, after ESCRITA or LEITURA and
# ": "; any other is the system's text.
RAZOES = {
    errno.ENOSPC: "sem espaco no dispositivo",
    errno.EPIPE: "tubo fechado pelo leitor",
    errno.EBADF: "descritor invalido",
    errno.EIO: "erro de entrada/saida",
    errno.EFBIG: "ficheiro demasiado grande",
    errno.EISDIR: "e uma pasta",
    errno.EACCES: "sem permissao",
    errno.EPERM: "operacao nao permitida",
    errno.EINVAL: "argumento invalido",
    errno.EAGAIN: "recurso temporariamente indisponivel",
}

# Seconds; set by --prazo, whose default this is for every script (and
# tests/CMakeLists.txt reads it from here for CTest's limits, each longer).
# Long, for what must happen on a machine however busy: only a program that
# never gets there meets it.
PRAZO = 120
WINDOWS = False  # set by --windows

# Every process that a case starts, to be killed if the case fails before
# it has waited for it.
ABERTOS = []


def termina_abertos():
    """Kills what the last case started and did not wait for, and closes its
    pipes."""
    while ABERTOS:
        aberto = ABERTOS.pop()
        aberto.kill()
        aberto.wait()
        for cano in (getattr(aberto, nome, None) for nome in ("stdin", "stdout", "stderr")):
            if cano:
                cano.close()


def inicia(programa, **opcoes):
    """subprocess.Popen(programa, **opcoes), killed after the case if the case
    has not waited for it."""
    p = subprocess.Popen(programa, **opcoes)
    ABERTOS.append(p)
    return p


def espera_fim(p, porque):
    """The exit status of `p` (a Popen) once it has ended, negative
    for a signal; killed, with an AssertionError that says `porque`, if it
    has not ended by the deadline."""
    try:
        return p.wait(timeout=PRAZO)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
        raise AssertionError(f"{porque} after {PRAZO:g} s") from None


def le_ate(fd, texto, ecra=b"", desde=0):
    """Reads `fd` until `texto` shows in `ecra`, what was read before, past its
    first `desde` bytes; yields `ecra` with all that was read. Fails at the
    deadline, or if the output ends first."""
    limite = time.monotonic() + PRAZO
    while texto not in ecra[desde:]:
        prontos, _, _ = select.select([fd], [], [], max(0, limite - time.monotonic()))
        assert prontos, f"not written: {texto!r}; so far {ecra[-200:]!r}"
        try:
            bloco = os.read(fd, 65536)
        except OSError:  # a terminal whose program has closed it
            bloco = b""
        assert bloco, f"output ended without {texto!r}; so far {ecra[-200:]!r}"
        ecra += bloco
    return ecra


def numero_de_read():
    """The number of read(2) as /proc/PID/syscall shows it on this machine,
    whatever its processor: seen, once, on a thread of this process that
    waits in a read of a pipe. None where the kernel shows no system calls."""
    if _NUMERO_DE_READ:
        return _NUMERO_DE_READ[0]
    leitura, escrita = os.pipe()
    ids = []
    pronta = threading.Event()

    def espera():
        ids.append(threading.get_native_id())
        pronta.set()
        os.read(leitura, 1)

    fio = threading.Thread(target=espera)
    fio.start()
    try:
        pronta.wait()
        limite = time.monotonic() + PRAZO
        while time.monotonic() < limite:
            try:
                with open(f"/proc/self/task/{ids[0]}/syscall") as f:
                    campos = f.read().split()
            except OSError:
                break
            if len(campos) > 1 and campos[1] == hex(leitura):
                _NUMERO_DE_READ.append(campos[0])
                return campos[0]
            time.sleep(0.001)
        _NUMERO_DE_READ.append(None)
        return None
    finally:
        os.write(escrita, b".")
        fio.join()
        os.close(leitura)
        os.close(escrita)


def leituras(pid):
    """How many reads `pid` has finished, of any file."""
    with open(f"/proc/{pid}/io") as f:
        return int(re.search(r"^syscr: (\d+)$", f.read(), re.M).group(1))


def espera_leitura(pid, desde):
    """Waits until `pid`, which had finished `desde` reads, has finished one
    more and waits in a new read of its standard input. A terminal that goes
    away fails a read that waits, but hands an end to a read that starts
    after, so a case that takes a terminal away waits for this first."""
    numero = numero_de_read()
    if numero is None:  # no system calls to look at: give the program time
        time.sleep(0.5)
        return
    limite = time.monotonic() + PRAZO
    while time.monotonic() < limite:
        # The count first: a read still waiting at this moment may have
        # ended by the next, and would then pass for the new one.
        feitas = leituras(pid)
        with open(f"/proc/{pid}/syscall") as f:
            chamada = f.read().split()
        if feitas > desde and chamada[:2] == [numero, "0x0"]:
            return
        time.sleep(0.002)
    raise AssertionError(f"not waiting in a new read of its input after {PRAZO:g} s")


def sem_sighup():
    """In a child before it starts the program: SIGHUP ignored, as under nohup."""
    signal.signal(signal.SIGHUP, signal.SIG_IGN)


def estado_de(pid):
    """The state letter of `pid` in /proc (R running, S asleep, Z ended...),
    None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0]
    except (OSError, IndexError):
        return None


def espera_parado(p):
    """Waits until `p`, a Popen, sleeps: it waits for something, such as its
    input or room for its output. False if it ends first; fails at the
    deadline, for a program that keeps running."""
    limite = time.monotonic() + PRAZO
    while p.poll() is None:
        if estado_de(p.pid) == "S":
            return True
        if time.monotonic() >= limite:
            raise AssertionError(f"never waited, running still, after {PRAZO:g} s")
        time.sleep(0.002)
    return False


# Run in the terminal's child, a session leader with no controlling terminal
# yet (start_new_session): the first terminal that it opens becomes its
# controlling terminal, so it opens its own; then it runs the program in its
# place, SIGHUP ignored first if its first argument says so.
_CONTROLA = """import os, signal, sys
if sys.argv[1] == "sem_sighup":
    signal.signal(signal.SIGHUP, signal.SIG_IGN)
os.close(os.open(os.ttyname(0), os.O_RDWR))
os.execvp(sys.argv[2], sys.argv[2:])
"""


class Terminal:
    """The program in a pseudo-terminal of its own, its controlling terminal
    and its three standard streams, with a screen that is read as it is
    written. With `sem_sighup`, the program ignores SIGHUP, as under nohup;
    with `nao_bloqueante`, the terminal's streams are non-blocking
    (O_NONBLOCK on the one open file that they share)."""

    def __init__(self, programa, sem_sighup=False, nao_bloqueante=False):
        self.fd, escravo = pty.openpty()
        try:
            os.set_blocking(escravo, not nao_bloqueante)
            self.processo = subprocess.Popen(
                [sys.executable, "-I", "-c", _CONTROLA, "sem_sighup" if sem_sighup else "-",
                 *programa],
                stdin=escravo, stdout=escravo, stderr=escravo, start_new_session=True)
        finally:
            os.close(escravo)
        ABERTOS.append(self)
        self.ecra = b""
        self.lido = 0  # what earlier waits have matched, up to here

    @property
    def pid(self):
        return self.processo.pid

    def espera(self, texto):
        """Waits until `texto`, as the program writes it, shows on the screen
        after the last match: the terminal shows each "\\n" as "\\r\\n"."""
        alvo = texto.replace(b"\n", b"\r\n")
        self.ecra = le_ate(self.fd, alvo, self.ecra, self.lido)
        self.lido = self.ecra.index(alvo, self.lido) + len(alvo)

    def escreve(self, teclas):
        os.write(self.fd, teclas)

    def fecha(self):
        """Takes the terminal away from the program."""
        if self.fd is not None:
            os.close(self.fd)
            self.fd = None

    def termina(self):
        """Reads the screen to its end, then yields the exit status."""
        limite = time.monotonic() + PRAZO
        while self.fd is not None and time.monotonic() < limite:
            prontos, _, _ = select.select([self.fd], [], [], limite - time.monotonic())
            try:
                bloco = os.read(self.fd, 65536) if prontos else b""
            except OSError:  # the program has ended and closed the terminal
                bloco = b""
            if not bloco:
                break
            self.ecra += bloco
        return espera_fim(self.processo, "still running")

    def kill(self):
        self.processo.kill()
        self.processo.wait()
        self.fecha()

    def wait(self, timeout=None):
        return self.processo.wait(timeout)


def opcoes_comuns(parser):
    """The options of every script, --prazo and -k, added to `parser`."""
    parser.add_argument("--prazo", type=float, default=PRAZO, metavar="SECONDS",
                        help="the deadline of every wait, so long that only a program that "
                             "never gets there meets it (%(default)g s)")
    parser.add_argument("-k", action="append", default=[], dest="padroes", metavar="PATTERN",
                        help="only the tests whose name matches PATTERN, as unittest's -k "
                             "(again for more); unittest's other options may come here too")
    return parser


def opcoes_de_programa(descricao):
    """The parser of a script that runs a program: the common options,
    --windows, then `PROGRAM [ARGUMENT...]`, everything after PROGRAM its
    own."""
    parser = opcoes_comuns(argparse.ArgumentParser(description=descricao.split("\n\n")[0]))
    parser.add_argument("--windows", action="store_true",
                        help="the program is a Windows build run under wine: its line ends are "
                             "CRLF, and the cases that wine cannot give are skipped")
    parser.add_argument("programa", nargs=argparse.REMAINDER, metavar="PROGRAM [ARGUMENT...]")
    return parser


def le_opcoes(parser, argumentos=None):
    """Reads the command line with `parser`, made by opcoes_comuns; sets
    PRAZO, and WINDOWS where the parser has --windows. Yields what it read,
    and the command line for unittest: the options that the parser does not
    know, such as -v or -f, and -k. A parser with PROGRAM fails without one."""
    global PRAZO, WINDOWS
    dadas, resto = parser.parse_known_args(argumentos)
    if "programa" in vars(dadas) and not dadas.programa:
        parser.error("the program to run is missing")
    PRAZO = dadas.prazo
    WINDOWS = getattr(dadas, "windows", False)
    for padrao in dadas.padroes:
        resto += ["-k", padrao]
    return dadas, [parser.prog] + resto


class Contexto:
    """What each case is given: the command that runs the program, and a
    temporary folder of its own."""

    def __init__(self, programa, pasta):
        self.programa = programa
        self.pasta = pasta


class Caso:
    """A row of a table of cases: its name, its check (a function of a
    Contexto that raises AssertionError on a fault) and, for a case that a
    Windows build under wine cannot show, why."""

    def __init__(self, nome, verifica, sem_wine=None):
        self.nome = nome
        self.verifica = verifica
        self.sem_wine = sem_wine


def _teste(caso):
    """The test method of row `caso`: skipped, with its reason, under wine
    where wine cannot give it. What it started and did not wait for is
    killed after it."""
    def teste(self):
        if WINDOWS and caso.sem_wine:
            self.skipTest(caso.sem_wine)
        with tempfile.TemporaryDirectory() as pasta:
            try:
                caso.verifica(Contexto(self.PROGRAMA, pasta))
            finally:
                termina_abertos()
    return teste


def tabela(nome, casos, programa):
    """A unittest test case of module `nome` with a test, test_NAME, for each row
    of `casos` (a list of Caso), on the command `programa`: a row that fails,
    or raises anything, fails alone; none is retried."""
    metodos = {"PROGRAMA": programa, "__module__": nome}
    for caso in casos:
        if "test_" + caso.nome in metodos:
            raise ValueError(f"two cases named {caso.nome}")
        metodos["test_" + caso.nome] = _teste(caso)
    return type("Casos", (unittest.TestCase,), metodos)


def corre_tabela(nome, casos, programa, argv):
    """Runs the table under unittest.main with the command line `argv`, made
    by le_opcoes, each test reported by name; exits 1 if any failed."""
    modulo = types.ModuleType(nome)
    modulo.Casos = tabela(nome, casos, programa)
    unittest.main(module=modulo, argv=argv, verbosity=2)


def exige_terminal():
    """Exits at once, with one line that says what is missing and what to do,
    where no pseudo-terminal can be had: in a root whose /dev/pts is the
    host's, or none, opening one fails."""
    try:
        fds = pty.openpty()
    except OSError as e:
        sys.exit(f"{os.path.basename(sys.argv[0])}: no pseudo-terminal can be opened here "
                 f"({e.strerror or e}); these tests need one: in a root, mount a devpts of its "
                 "own (mount -t devpts -o newinstance,ptmxmode=0666 devpts /dev/pts, and "
                 "/dev/ptmx a link to pts/ptmx)")
    for fd in fds:
        os.close(fd)


def principal(casos, descricao, terminal=False):
    """The main of a script of cases: reads the command line, then runs the
    table under unittest; exits 1 if any case failed. With `terminal`, the
    cases need a pseudo-terminal (except under wine, which skips them): where
    none can be had, it exits at once with one line saying so."""
    dadas, argv = le_opcoes(opcoes_de_programa(descricao))
    if terminal and not WINDOWS:
        exige_terminal()
    corre_tabela(os.path.splitext(os.path.basename(sys.argv[0]))[0], casos, dadas.programa, argv)
