#!/usr/bin/env python3
"""Runs the program with an output or an input that fails, as a careful user
might: a full disk, a closed, read-only, sealed or size-limited standard
output, a broken pipe, standard input a directory, a terminal that goes away.
Each case must end with a failure status and one line on standard error that
gives the system's reason, and, where it can be seen, read nothing after the
failure. One case checks that an ordinary run leaves the input it did not
read to the next reader.

usage: falhas.py [--windows] [--prazo SECONDS] PROGRAM [ARGUMENT...]

PROGRAM with its arguments may be a wrapper around the program, such as an
emulator. --windows is for a Windows build run here under wine: its line ends
are CRLF, its reasons are worded as WINDOWS_TEXTO says, and it
leaves out the cases that only POSIX can show (SO_POSIX says why). --prazo is
the time after which a case that has not ended is killed and fails (10 s;
give an emulator more): what it catches is a program that does not stop.
"""
import errno
import fcntl
import os
import platform
import pty
import re
import resource
import select
import signal
import subprocess
import sys
import tempfile
import time

PRAZO = 10  # set by --prazo
WINDOWS = False  # set by --windows

SESSAO = b"1\n\n2\nL0004\n\n3\nP1032\nN\n\n4\n"
INICIO = b"a carregar lista de Publicacoes ...\n"
MENU_PROMPT = b"        Seleccione uma opcao: "
REFERENCIA = b"   Referencia: "
MAIS = b"   Mais referencias? [S/N]: "
ESCRITA = "catalogo: erro ao escrever na saida padrao"
LEITURA = "catalogo: erro ao ler a entrada padrao"

# How the MinGW build under wine words each reason: the texts of the Windows
# C library, for the error that wine turns each failure into. A full disk
# and a read-only output read as on Linux; wine reports a broken pipe, a
# file past its size limit and a directory as input as invalid arguments,
# and a sealed memfd as a bad descriptor.
WINDOWS_TEXTO = {
    errno.ENOSPC: "No space left on device",
    errno.EBADF: "Bad file descriptor",
    errno.EPIPE: "Invalid argument",
    errno.EFBIG: "Invalid argument",
    errno.EISDIR: "Invalid argument",
    errno.EPERM: "Bad file descriptor",
}


def linha(oque, codigo):
    """What standard error must hold: one line that names `oque` and gives
    the system's reason, the text of error number `codigo`."""
    if WINDOWS:
        return re.compile(re.escape(f"{oque}: {WINDOWS_TEXTO[codigo]}\r\n".encode()))
    return re.compile(re.escape(f"{oque}: {os.strerror(codigo)}\n".encode()))


def sem_cr(dados):
    return dados.replace(b"\r\n", b"\n") if WINDOWS else dados


class Caso:
    """Runs of the program, with the files they need in `pasta`."""

    def __init__(self, programa, pasta):
        self.programa = programa
        self.pasta = pasta

    def ficheiro_de_entrada(self, dados=SESSAO):
        caminho = os.path.join(self.pasta, "entrada")
        with open(caminho, "wb") as f:
            f.write(dados)
        return open(caminho, "rb")

    def corre(self, entrada, saida, sigpipe_ignorado=True, fechar_saida=False, antes=None):
        """(status, stderr bytes). Python ignores SIGPIPE, so a child that
        keeps Python's signals (restore_signals=False) ignores it too.
        `antes` runs in the child before the program starts."""
        def prepara():
            if fechar_saida:
                os.close(1)
            if antes:
                antes()
        p = subprocess.Popen(self.programa, stdin=entrada, stdout=saida, stderr=subprocess.PIPE,
                             restore_signals=not sigpipe_ignorado, preexec_fn=prepara)
        erro = espera_erro(p, "still running")
        return p.returncode, erro

    def sessao_em_espera(self):
        """A run that waits at its menu for input from its `stdin` pipe."""
        p = subprocess.Popen(self.programa, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL)
        le_ate(p.stdout.fileno(), MENU_PROMPT)
        return p

    def saida_completa(self, entrada):
        """The bytes that the program writes for `entrada` with an output
        that works, CRLF line ends and all."""
        r = subprocess.run(self.programa, input=entrada, capture_output=True, timeout=PRAZO)
        assert r.returncode == 0 and r.stderr == b"", (r.returncode, r.stderr)
        return r.stdout


def espera_erro(p, porque):
    """What `p` wrote on standard error, once it has ended; killed, with an
    AssertionError that says `porque`, if it has not ended by the deadline."""
    try:
        return p.communicate(timeout=PRAZO)[1]
    except subprocess.TimeoutExpired:
        p.kill()
        p.communicate()
        raise AssertionError(f"{porque} after {PRAZO} s")


def espera_fim(p, porque):
    """The exit status of `p`, whose pipes the caller reads; as espera_erro."""
    try:
        return p.wait(timeout=PRAZO)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
        raise AssertionError(f"{porque} after {PRAZO} s")


def falha_esperada(estado, erro, esperado):
    assert estado == 1, f"exit status {estado}, expected 1"
    assert esperado.fullmatch(erro), f"standard error {erro!r}, expected {esperado.pattern!r}"


def lidos(entrada):
    """How far the program's reads took the shared offset of `entrada`."""
    return os.lseek(entrada.fileno(), 0, os.SEEK_CUR)


def nada_lido_depois(entrada, esperados):
    n = lidos(entrada)
    assert n == esperados, f"{n} bytes of input read, expected {esperados}: none after the failure"


def le_ate(fd, texto, ecra=b""):
    """Reads `fd` until `texto` shows after what `ecra` already holds."""
    limite = time.monotonic() + PRAZO
    while texto not in ecra:
        prontos, _, _ = select.select([fd], [], [], max(0, limite - time.monotonic()))
        assert prontos, f"not written: {texto!r}; so far {ecra[-200:]!r}"
        try:
            bloco = os.read(fd, 65536)
        except OSError:  # a terminal whose program has closed it
            bloco = b""
        assert bloco, f"output ended without {texto!r}; so far {ecra[-200:]!r}"
        ecra += bloco
    return ecra


# The number of read(2) on this machine, for /proc/PID/syscall.
NUMERO_READ = {"x86_64": 0, "aarch64": 63}.get(platform.machine())


def leituras(pid):
    with open(f"/proc/{pid}/io") as f:
        return int(re.search(r"^syscr: (\d+)$", f.read(), re.M).group(1))


def espera_leitura(pid, desde):
    """Waits until `pid` has finished a read since it had made `desde` of them,
    and waits in a new read of its standard input. A terminal that goes away
    fails a read that waits, but hands an end to a read that starts after."""
    limite = time.monotonic() + PRAZO
    while time.monotonic() < limite:
        try:
            with open(f"/proc/{pid}/syscall") as f:
                chamada = f.read().split()
        except OSError:  # not readable here: give the program time instead
            time.sleep(0.5)
            return
        if leituras(pid) > desde and chamada[:2] == [str(NUMERO_READ), "0x0"]:
            return
        time.sleep(0.005)
    raise AssertionError(f"not waiting in a read of its input after {PRAZO} s")


def sem_sighup():
    signal.signal(signal.SIGHUP, signal.SIG_IGN)


# --- The outputs that fail at the first write, each opened as a descriptor.

def disco_cheio(c):
    return os.open("/dev/full", os.O_WRONLY)


def so_de_leitura(c):
    caminho = os.path.join(c.pasta, "so_de_leitura")
    open(caminho, "wb").close()
    return os.open(caminho, os.O_RDONLY)


def cano_sem_leitor(c):
    leitura, escrita = os.pipe()
    os.close(leitura)
    return escrita


def memoria_selada(c):
    # A write to a memfd sealed against writing is refused with EPERM.
    fd = os.memfd_create("saida", os.MFD_ALLOW_SEALING)
    fcntl.fcntl(fd, fcntl.F_ADD_SEALS, fcntl.F_SEAL_WRITE)
    return fd


def falha_a_primeira_escrita(abre_saida, codigo):
    """The case of an output that fails at once: the start message cannot be
    written, so the program must read nothing at all. With `abre_saida`
    None, standard output is closed."""
    def caso(c):
        with c.ficheiro_de_entrada() as entrada:
            saida = abre_saida(c) if abre_saida else None
            try:
                estado, erro = c.corre(entrada, saida, fechar_saida=saida is None)
            finally:
                if saida is not None:
                    os.close(saida)
            falha_esperada(estado, erro, linha(ESCRITA, codigo))
            nada_lido_depois(entrada, 0)
    return caso


def ficheiro_limitado(entrada_dados, onde, lidos_na_falha):
    """Standard output a regular file that cannot grow past a size: writes
    past it fail with EFBIG (SIGXFSZ ignored). `onde` picks the size from the
    output of a run without a limit; the program must have read exactly
    `lidos_na_falha` bytes when it stops."""
    def caso(c):
        limite = onde(c.saida_completa(entrada_dados))

        def limita():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limite, limite))
        caminho = os.path.join(c.pasta, "saida")
        # Under wine, the limit must not reach the wine server, which the
        # program would start if none were running: another run keeps one up.
        servidor = c.sessao_em_espera() if WINDOWS else None
        try:
            with c.ficheiro_de_entrada(entrada_dados) as entrada, open(caminho, "wb") as saida:
                estado, erro = c.corre(entrada, saida, antes=limita)
                falha_esperada(estado, erro, linha(ESCRITA, errno.EFBIG))
                # The Windows C library reads ahead, and keeps what it did
                # not use, so only POSIX shows what the dialogue took.
                if not WINDOWS:
                    nada_lido_depois(entrada, lidos_na_falha)
        finally:
            if servidor:
                servidor.stdin.close()
                espera_fim(servidor, "the run that kept the wine server up still running")
        assert os.path.getsize(caminho) == limite, os.path.getsize(caminho)
    return caso


def dentro_do_primeiro_prompt(saida):
    return saida.index(MENU_PROMPT) + 4


def depois_do_primeiro_prompt(saida):
    return saida.index(MENU_PROMPT) + len(MENU_PROMPT)


def dentro_das_citacoes(saida):
    return saida.index(b"   Ref: L0004") + 20


# --- The cases. Each takes a Caso and raises AssertionError on a fault.

def cano_partido_mata_pelo_sinal(c):
    # The ordinary Unix end of a program whose reader has gone.
    saida = cano_sem_leitor(c)
    with c.ficheiro_de_entrada() as entrada:
        estado, erro = c.corre(entrada, saida, sigpipe_ignorado=False)
        os.close(saida)
        assert estado == -signal.SIGPIPE, f"exit status {estado}, expected death by SIGPIPE"
        assert erro == b"", f"standard error {erro!r}"


def entrada_sem_fim_para_disco_cheio(c):
    # A program that kept reading after its output failed would never end.
    with open("/dev/zero", "rb") as entrada, open("/dev/full", "wb") as saida:
        estado, erro = c.corre(entrada, saida)
        falha_esperada(estado, erro, linha(ESCRITA, errno.ENOSPC))


def entrada_sem_fim_para_cano_que_fecha(c):
    # NUL bytes are invalid choices, so the program writes an invalid-choice
    # message at each one; the reader takes 100000 bytes of that and leaves.
    leitura, escrita = os.pipe()
    with open("/dev/zero", "rb") as entrada:
        p = subprocess.Popen(c.programa, stdin=entrada, stdout=escrita, stderr=subprocess.PIPE,
                             restore_signals=False)
        os.close(escrita)
        recebidos = 0
        while recebidos < 100000:
            bloco = os.read(leitura, 65536)
            assert bloco, "the output ended early"
            recebidos += len(bloco)
        os.close(leitura)
        erro = espera_erro(p, "still reading after its reader had gone")
        falha_esperada(p.returncode, erro, linha(ESCRITA, errno.EPIPE))


def entrada_e_uma_pasta(c):
    entrada = os.open(c.pasta, os.O_RDONLY)
    leitura, escrita = os.pipe()
    try:
        estado, erro = c.corre(entrada, escrita)
    finally:
        os.close(entrada)
        os.close(escrita)
    with os.fdopen(leitura, "rb") as f:
        ecra = sem_cr(f.read())
    falha_esperada(estado, erro, linha(LEITURA, errno.EISDIR))
    # The menu, then only the end of its prompt's line: no further prompt.
    assert ecra.startswith(INICIO) and ecra.endswith(MENU_PROMPT + b"\n"), ecra[-200:]
    assert ecra.count(MENU_PROMPT) == 1, ecra[-200:]


def entrada_partilhada_com_o_seguinte(c):
    # `{ catalogo; cat; } < file`: what the program did not read is the next
    # reader's, since the two share the file's offset.
    with c.ficheiro_de_entrada(b"4\nresto para o seguinte\n") as entrada:
        estado, erro = c.corre(entrada, subprocess.DEVNULL)
        assert (estado, erro) == (0, b""), (estado, erro)
        assert entrada.read() == b"resto para o seguinte\n", lidos(entrada)


def terminal_que_desaparece(c):
    # The terminal is hung up while the program waits for a reference; it
    # ignores SIGHUP, as under nohup, so its read fails (EIO). Standard error
    # is that same terminal, so the message cannot be seen; the status can.
    pid, fd = pty.fork()
    if pid == 0:
        sem_sighup()
        os.execvp(c.programa[0], c.programa)
    try:
        le_ate(fd, MENU_PROMPT)
        feitas = leituras(pid)
        os.write(fd, b"2\r")
        le_ate(fd, REFERENCIA)
        espera_leitura(pid, feitas)
    finally:
        os.close(fd)
    limite = time.monotonic() + PRAZO
    while time.monotonic() < limite:
        terminado, estado = os.waitpid(pid, os.WNOHANG)
        if terminado:
            estado = os.waitstatus_to_exitcode(estado)
            assert estado == 1, f"exit status {estado}, expected 1"
            return
        time.sleep(0.01)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    raise AssertionError(f"still running {PRAZO} s after its terminal went away")


def linha_a_meio_num_terminal_que_desaparece(c):
    # At the reference prompt the user types L0004 and Ctrl-D, which hands
    # it over without an end of line, then the terminal goes away while the
    # program waits for the rest. What was typed is never confirmed: no
    # lookup, no further prompt, and the read is told as failed.
    mestre, escravo = pty.openpty()
    p = subprocess.Popen(c.programa, stdin=escravo, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, preexec_fn=sem_sighup)
    os.close(escravo)
    try:
        ecra = le_ate(p.stdout.fileno(), MENU_PROMPT)
        os.write(mestre, b"2\r")
        ecra = le_ate(p.stdout.fileno(), REFERENCIA, ecra)
        feitas = leituras(p.pid)
        os.write(mestre, b"L0004\x04")
        espera_leitura(p.pid, feitas)
    finally:
        os.close(mestre)
    ecra += p.stdout.read()
    erro = p.stderr.read()
    falha_esperada(espera_fim(p, "still running after its terminal went away"), erro,
                   linha(LEITURA, errno.EIO))
    assert ecra.endswith(b"Consultar Publicacoes\n\n" + REFERENCIA + b"\n"), ecra[-200:]


def saida_num_terminal_que_desaparece(c):
    # Standard output a terminal, standard input a pipe: the terminal goes
    # away while the program asks for more references, then the input ends.
    # The citations can no longer be written: the write fails (EIO).
    mestre, escravo = pty.openpty()
    p = subprocess.Popen(c.programa, stdin=subprocess.PIPE, stdout=escravo,
                         stderr=subprocess.PIPE, preexec_fn=sem_sighup)
    os.close(escravo)
    try:
        p.stdin.write(b"3\nL0004\n")
        p.stdin.flush()
        le_ate(mestre, MAIS)
    finally:
        os.close(mestre)
    p.stdin.close()
    erro = p.stderr.read()
    falha_esperada(espera_fim(p, "still running after its terminal went away"), erro,
                   linha(ESCRITA, errno.EIO))


CASOS = {
    "disco_cheio": falha_a_primeira_escrita(disco_cheio, errno.ENOSPC),
    "saida_fechada": falha_a_primeira_escrita(None, errno.EBADF),
    "saida_so_de_leitura": falha_a_primeira_escrita(so_de_leitura, errno.EBADF),
    "saida_selada": falha_a_primeira_escrita(memoria_selada, errno.EPERM),
    "cano_partido_com_sigpipe_ignorado": falha_a_primeira_escrita(cano_sem_leitor, errno.EPIPE),
    "cano_partido_mata_pelo_sinal": cano_partido_mata_pelo_sinal,
    "ficheiro_limitado_no_primeiro_prompt":
        ficheiro_limitado(SESSAO, dentro_do_primeiro_prompt, 0),
    "ficheiro_limitado_depois_do_primeiro_prompt":
        ficheiro_limitado(b"4\n1\n", depois_do_primeiro_prompt, 2),
    "ficheiro_limitado_nas_citacoes":
        ficheiro_limitado(b"3\nL0004\nN\n\n4\n", dentro_das_citacoes, 10),
    "entrada_sem_fim_para_disco_cheio": entrada_sem_fim_para_disco_cheio,
    "entrada_sem_fim_para_cano_que_fecha": entrada_sem_fim_para_cano_que_fecha,
    "entrada_e_uma_pasta": entrada_e_uma_pasta,
    "entrada_partilhada_com_o_seguinte": entrada_partilhada_com_o_seguinte,
    "terminal_que_desaparece": terminal_que_desaparece,
    "linha_a_meio_num_terminal_que_desaparece": linha_a_meio_num_terminal_que_desaparece,
    "saida_num_terminal_que_desaparece": saida_num_terminal_que_desaparece,
}
# What a Windows build under wine cannot show, and why.
SO_POSIX = {
    "entrada_partilhada_com_o_seguinte": "the Windows C library reads ahead a block of its "
                                         "input and does not give back what it did not use",
    "saida_fechada": "wine opens files of its own as it starts, and the first takes descriptor 1",
    "cano_partido_mata_pelo_sinal": "Windows has no SIGPIPE: a broken pipe is a failed write",
    "terminal_que_desaparece": "pseudo-terminals are POSIX",
    "linha_a_meio_num_terminal_que_desaparece": "pseudo-terminals are POSIX",
    "saida_num_terminal_que_desaparece": "pseudo-terminals are POSIX",
}


def main():
    global WINDOWS, PRAZO
    programa = sys.argv[1:]
    while programa[:1] in (["--windows"], ["--prazo"]):
        if programa[0] == "--windows":
            WINDOWS = True
            programa = programa[1:]
        else:
            PRAZO = float(programa[1])
            programa = programa[2:]
    falhas = 0
    for nome, caso in CASOS.items():
        if WINDOWS and nome in SO_POSIX:
            print(f"skip {nome}: {SO_POSIX[nome]}")
            continue
        with tempfile.TemporaryDirectory() as pasta:
            try:
                caso(Caso(programa, pasta))
                print(f"ok   {nome}")
            except AssertionError as e:
                falhas += 1
                print(f"FAIL {nome}: {e}")
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
