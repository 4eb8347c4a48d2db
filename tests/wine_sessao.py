#!/usr/bin/env python3
"""Starts and ends the wine session that the Windows tests run under, one
run of the tests at a time on a prefix, and leaves no process of it behind.

usage: wine_sessao.py inicia|termina --dono PID --wine WINE --wineserver WINESERVER
                      --prefixo PREFIX --temp FOLDER [--prazo SECONDS] [VAR=VALUE...]

tests/wine.cmake runs it, with the environment that wine runs in (VAR=VALUE)
and, as --dono, the process that runs the session's start and its end: CTest
for the tests (the set-up and the clean-up are two of its tests), the
packages' script for theirs. The owner is written in PREFIX.dono. inicia
refuses at once a prefix whose owner is another process still running,
naming it; it takes over one whose owner has gone, or is itself (a set-up
run again, as under ctest --repeat), ending what is left of that session
first. termina leaves another live owner's session alone; else it ends every
process of the prefix, empties the folder FOLDER, removes the server's
folder (the one that PREFIX/wineserver names in /tmp) and frees the prefix.
wine runs without TMPDIR, which Debian 13's wine aborts on.

A process of the prefix is one whose environment holds WINEPREFIX=PREFIX:
the server, the programs, and the devices and services that wineboot
starts, some of which may still be starting as the session ends, and would
start a server of their own. So the end kills what it finds until it finds
none, within --prazo.
"""
import argparse
import contextlib
import fcntl
import os
import shutil
import signal
import subprocess
import time

import apoio


def inicio_de(pid):
    """When `pid` started, in clock ticks after boot; None if it has ended:
    with its pid, it tells a process from a later one given the same pid."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return int(f.read().rsplit(")", 1)[1].split()[19])
    except (OSError, IndexError, ValueError):
        return None


def comando_de(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return "?"


@contextlib.contextmanager
def registo(caminho):
    """The open file of the prefix's owner, locked against another run's
    start or end for as long as this one reads and writes it."""
    fd = os.open(caminho, os.O_RDWR | os.O_CREAT, 0o644)
    try:
        limite = time.monotonic() + apoio.PRAZO
        while True:
            try:
                fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
                break
            except BlockingIOError:
                if time.monotonic() >= limite:
                    raise SystemExit(f"{caminho} is still locked by another run after "
                                     f"{apoio.PRAZO:g} s") from None
                time.sleep(0.01)
        yield fd
    finally:
        os.close(fd)


def le_dono(fd):
    """(pid, start, command) of the owner written in `fd`; None if none is,
    or it has ended."""
    campos = os.pread(fd, 65536, 0).decode(errors="replace").split(" ", 2)
    if len(campos) < 2 or not campos[0].isdigit() or not campos[1].isdigit():
        return None
    pid, inicio = int(campos[0]), int(campos[1])
    if inicio_de(pid) != inicio:
        return None
    return pid, inicio, campos[2] if len(campos) > 2 else "?"


def escreve_dono(fd, dono):
    os.ftruncate(fd, 0)
    if dono:
        os.pwrite(fd, " ".join(str(campo) for campo in dono).encode(), 0)


def antepassados():
    """This process and those it descends from, which a caller may have run
    with WINEPREFIX set: none is a process of the session to end."""
    pids, pid = set(), os.getpid()
    while pid > 0 and pid not in pids:
        pids.add(pid)
        try:
            with open(f"/proc/{pid}/stat") as f:
                pid = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            break
    return pids


def processos_do_prefixo(prefixo):
    """The pids of the processes whose environment holds WINEPREFIX=`prefixo`,
    but this one and its ancestors."""
    marca = b"WINEPREFIX=" + os.fsencode(prefixo)
    meus = antepassados()
    pids = []
    for nome in os.listdir("/proc"):
        if not nome.isdigit() or int(nome) in meus:
            continue
        try:
            with open(f"/proc/{nome}/environ", "rb") as f:
                if marca in f.read().split(b"\0"):
                    pids.append(int(nome))
        except OSError:  # ended meanwhile, or a kernel thread
            pass
    return pids


def termina_processos(prefixo, wineserver, ambiente):
    """Ends the session of `prefixo`: its server first, asked, so that it
    writes the prefix's registry; then every process of the prefix left,
    killed, until none is left."""
    limite = time.monotonic() + apoio.PRAZO
    for opcao in ("-k", "-w"):
        try:
            subprocess.run([wineserver, opcao], env=ambiente, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=max(0, limite - time.monotonic()))
        except subprocess.TimeoutExpired:
            break  # killed below with the rest
    while True:
        restos = processos_do_prefixo(prefixo)
        if not restos:
            return
        for pid in restos:
            with contextlib.suppress(ProcessLookupError):
                os.kill(pid, signal.SIGKILL)
        if time.monotonic() >= limite:
            raise SystemExit(f"processes of {prefixo} still running after {apoio.PRAZO:g} s: "
                             + ", ".join(f"{pid} ({comando_de(pid)})" for pid in restos))
        time.sleep(0.01)


def de_outro(atual, dono):
    """What to say of the owner `atual` if it is another process than `dono`
    and still running; None if the session may be taken."""
    if atual is None or atual[:2] == dono[:2]:
        return None
    return f"pid {atual[0]} ({atual[2]})"


def inicia(a, dono, ambiente):
    with registo(a.prefixo + ".dono") as fd:
        outro = de_outro(le_dono(fd), dono)
        if outro:
            raise SystemExit(f"the wine session of {a.prefixo} is another run's, still running: "
                             f"{outro}. This run does not start, and leaves that one alone.")
        escreve_dono(fd, dono)
    termina_processos(a.prefixo, a.wineserver, ambiente)
    for pasta in (a.temp, ambiente.get("HOME", a.temp), a.prefixo):
        os.makedirs(pasta, exist_ok=True)
    # A server that stays up until termina, with its streams on /dev/null, then
    # the prefix, with what wineboot starts writing to a log in the server's
    # folder: so no process of wine's holds a test's output open.
    subprocess.run([a.wineserver, "-p"], env=ambiente, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(os.path.join(a.temp, "wineboot.log"), "wb") as registo_do_arranque:
        subprocess.run([a.wine, "wineboot", "--init"], env=ambiente, stdin=subprocess.DEVNULL,
                       stdout=registo_do_arranque, stderr=subprocess.STDOUT, check=True)


def termina(a, dono, ambiente):
    with registo(a.prefixo + ".dono") as fd:
        outro = de_outro(le_dono(fd), dono)
        if outro:
            print(f"the wine session of {a.prefixo} is another run's, still running: {outro}; "
                  "left alone")
            return
        termina_processos(a.prefixo, a.wineserver, ambiente)
        nome = os.path.join(a.prefixo, "wineserver")
        if os.path.isfile(nome):
            with open(nome) as f:
                pasta = os.path.basename(f.read().strip())
            if pasta.startswith("wine-"):
                shutil.rmtree(os.path.join("/tmp", pasta), ignore_errors=True)
            os.remove(nome)
        for resto in os.listdir(a.temp) if os.path.isdir(a.temp) else []:
            caminho = os.path.join(a.temp, resto)
            if os.path.isdir(caminho) and not os.path.islink(caminho):
                shutil.rmtree(caminho)
            else:
                os.remove(caminho)
        escreve_dono(fd, None)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("acao", choices=["inicia", "termina"])
    parser.add_argument("--dono", type=int, required=True, metavar="PID")
    parser.add_argument("--wine", required=True)
    parser.add_argument("--wineserver", required=True)
    parser.add_argument("--prefixo", required=True, metavar="PREFIX")
    parser.add_argument("--temp", required=True, metavar="FOLDER")
    parser.add_argument("--prazo", type=float, default=apoio.PRAZO, metavar="SECONDS",
                        help="how long the end of a session may take (%(default)g s)")
    parser.add_argument("ambiente", nargs="*", metavar="VAR=VALUE")
    a = parser.parse_intermixed_args()
    apoio.PRAZO = a.prazo
    inicio = inicio_de(a.dono)
    if inicio is None:
        parser.error(f"no process {a.dono}")
    ambiente = dict(os.environ)
    ambiente.pop("TMPDIR", None)
    ambiente.update(variavel.split("=", 1) for variavel in a.ambiente)
    if ambiente.get("WINEPREFIX") != a.prefixo:
        parser.error("the environment must give WINEPREFIX=PREFIX")
    {"inicia": inicia, "termina": termina}[a.acao](a, (a.dono, inicio, comando_de(a.dono)),
                                                   ambiente)


if __name__ == "__main__":
    main()
