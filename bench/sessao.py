#!/usr/bin/env python3
"""Whole-process benchmark: a long session of every command through the
program and through lean replays of the program's own units, side by side,
on three sinks.

The units (bench_grava) are the writes that the program's own buffer hands
over, one per flush, and the input it consumes between them, recorded from
the program's code itself on sessions of one and two cycles: from them come
the units before the first cycle, those of one cycle, and those after the
last. A replay is given those on its command line with the number of cycles
(unidades.h): it holds one cycle's units and reads nothing but its input,
as the program holds its texts in its binary. It makes the same writes, of
the same lengths, and consumes the same input at the same places:
- fwrite+fflush: fwrite and fflush to an unbuffered stdout, fgets and getc,
  the thinnest path of standard C++;
- fwrite: the same without the fflush, which writes nothing there;
- drained: fwrite and fflush, its whole input read before its first write,
  so that it is the writes alone: the limit that the program is measured
  against;
- iostream: std::cout.write and flush, std::getline and get, the floor for
  a program that writes through std::cout;
- posix: write(2) and read(2) alone, the floor under every library.
Before measuring, the writes to standard output and the reads of standard
input of the program and of each replay are taken with strace: the writes
must be the recorded units, and the replays' reads and writes, in their
order, the program's (but for the drained replay's reads).

Then: processor time (user and system: what load on a shared machine moves
least) and wall time of interleaved runs pinned to one processor, and the
program's time over each replay's in the same round, with the median and
range of those ratios; instructions per cycle under callgrind, from two
session lengths so that start-up and the end fall out; peak memory and
start-up against the smallest iostream program. It measures and reports;
it fails on no figure, only when the replays do not do what the program
does.

usage: sessao.py BUILD [--ciclos N] [--repeticoes N] [--saidas SINK ...]
                 [--ciclos-instrucoes N N] [--variante NAME=PROGRAM ...]

BUILD is a build folder of the `bench` preset. Each --variante is another
build of the program, measured beside it.
"""
import argparse
import array
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

REFERENCIAS = ["L0004", "P0026", "L0003", "W1026", "L0093", "P1032", "P1019"]

# The replays, by name: their programs in the build's bench folder.
REPLAYS = {"fwrite+fflush": "bench_replay_fwrite_fflush", "fwrite": "bench_replay_fwrite",
           "drained": "bench_replay_drenado",
           "iostream": "bench_replay_iostream", "posix": "bench_replay_posix"}
# The replays that read their whole input before their first write, and so
# make the program's writes but not its reads.
DRENADOS = {"drained"}
# The replay that the program is measured against, and the goal: processor
# time on /dev/null, and instructions per cycle.
LIMITE, ATE, ATE_INSTRUCOES = "drained", 1.12, 1.45


def sessao(ciclos):
    """Each cycle: two invalid menu answers, the listing, each reference
    consulted and an unknown one, then every reference cited, with an
    unknown one and an invalid answer to the question; then the end."""
    consultas = "".join(f"2\n{r}\n\n" for r in REFERENCIAS + ["X9999"])
    citar = "3\n" + "".join(f"{r}\nS\n" for r in REFERENCIAS) + "X9999\nx\nN\n\n"
    return ("9\nx\n" + "1\n\n" + consultas + citar) * ciclos + "4\n"


def grava(bench, pasta, ciclos):
    """The file of a session of `ciclos` cycles, and the units that the
    program's code makes on it."""
    entrada = os.path.join(pasta, f"{ciclos}.in")
    unidades = os.path.join(pasta, f"{ciclos}.unidades")
    with open(entrada, "w") as f:
        f.write(sessao(ciclos))
    with open(entrada, "rb") as e:
        subprocess.run([os.path.join(bench, "bench_grava"), unidades], stdin=e, check=True)
    gravadas = array.array("i")
    with open(unidades, "rb") as f:
        gravadas.frombytes(f.read())
    return entrada, list(gravadas)


def partes(um, dois):
    """The units before the first cycle, those of one cycle and those after
    the last, from the units of sessions of one and two cycles: the second
    is the first with one cycle more."""
    n = len(dois) - len(um)
    # Where the two part is where the second's last cycle begins and the
    # first's end: the cycle is the n units before it.
    a = next((i for i, (x, y) in enumerate(zip(um, dois)) if x != y), len(um))
    if n <= 0 or a < n or um[a - n:a] != dois[a:a + n] or um[a:] != dois[a + n:]:
        sys.exit("the units of two cycles are not those of one with a cycle more")
    return um[:a - n], um[a - n:a], um[a:]


def chamadas(programa, entrada, pasta):
    """Each write(2) to standard output and read(2) of standard input that
    `programa` makes, read from `entrada`, in order, as strace sees them:
    ("w", length) and ("r", length)."""
    traco = os.path.join(pasta, "strace")
    with open(entrada, "rb") as e:
        subprocess.run(["strace", "-qq", "-e", "trace=read,write", "-e", "signal=none",
                        "-o", traco] + programa, stdin=e, stdout=subprocess.DEVNULL, check=True)
    with open(traco) as t:
        vistas = (re.match(r"(read|write)\((\d+),.* = (\d+)$", linha.strip()) for linha in t)
        return [(m.group(1)[0], int(m.group(3))) for m in vistas
                if m and (m.group(1), m.group(2)) in (("write", "1"), ("read", "0"))]


def onde_partem(vistas, esperadas):
    """The first place where two lists differ."""
    return next((i for i, (x, y) in enumerate(zip(vistas, esperadas)) if x != y),
                min(len(vistas), len(esperadas)))


def corre(medidor, comando, entrada, saida):
    """One run: (wall seconds, processor seconds, peak resident KiB)."""
    r = subprocess.run([medidor, "1", entrada, saida] + comando,
                       capture_output=True, text=True, check=True)
    parede, cpu, memoria = map(int, r.stdout.split())
    return parede / 1e6, cpu / 1e6, memoria


def mede(medidor, casos, saida, repeticoes):
    """Runs the cases in turn, `repeticoes` rounds, so that a change in the
    machine's load falls on all of them alike: their runs, by name, in the
    order of the rounds."""
    corridas = {nome: [] for nome in casos}
    for _ in range(repeticoes):
        for nome, (comando, entrada) in casos.items():
            corridas[nome].append(corre(medidor, comando, entrada, saida))
    return corridas


def instrucoes(comando, entrada):
    """The instructions that `comando` runs on `entrada`, under callgrind."""
    with open(entrada, "rb") as e:
        r = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"]
                           + comando, stdin=e, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, text=True, check=True)
    return int(re.search(r"Collected : (\d+)", r.stderr).group(1))


def main():
    args = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    args.add_argument("build")
    args.add_argument("--ciclos", type=int, default=1000)
    args.add_argument("--repeticoes", type=int, default=11)
    sinks = {"null": "/dev/null", "file": "file", "pipe": "pipe"}
    args.add_argument("--saidas", nargs="+", choices=list(sinks), default=list(sinks),
                      help="the sinks to time on (default: all)")
    args.add_argument("--ciclos-instrucoes", type=int, nargs=2, default=[100, 300],
                      metavar="N", help="the two session lengths counted under callgrind")
    args.add_argument("--variante", action="append", default=[], metavar="NAME=PROGRAM")
    a = args.parse_args()
    bench = os.path.join(a.build, "bench")
    medidor = os.path.join(bench, "bench_mede")
    programas = {"program": [os.path.join(a.build, "catalogo")],
                 **{nome: [p] for nome, p in (v.split("=", 1) for v in a.variante)}}
    curto, longo = sorted(a.ciclos_instrucoes)

    # One processor for every run: moving between processors is the largest
    # source of noise in these times.
    if hasattr(os, "sched_setaffinity"):
        os.sched_setaffinity(0, {max(os.sched_getaffinity(0))})

    with tempfile.TemporaryDirectory() as pasta:
        inicio, ciclo, fim = partes(grava(bench, pasta, 1)[1], grava(bench, pasta, 2)[1])

        def replays(ciclos):
            """The replays' commands for a session of `ciclos` cycles."""
            listas = [",".join(map(str, p)) for p in (inicio, ciclo, fim)]
            return {"replay " + nome: [os.path.join(bench, p), str(ciclos)] + listas
                    for nome, p in REPLAYS.items()}

        def todos(ciclos):
            """The commands of the program's builds and the replays."""
            return {**programas, **replays(ciclos)}

        longa, gravadas = grava(bench, pasta, a.ciclos)
        if inicio + ciclo * a.ciclos + fim != gravadas:
            sys.exit(f"the units of {a.ciclos} cycles are not those of one cycle repeated")
        esperadas = [u for u in gravadas if u > 0]
        print(f"long session: {a.ciclos} cycles, {len(esperadas)} writes, "
              f"{sum(esperadas)} bytes, {-sum(u for u in gravadas if u < 0)} bytes read; "
              f"one cycle: {len(ciclo)} units")
        vistas = {nome: chamadas(c, longa, pasta)
                  for nome, c in todos(a.ciclos).items()}
        for nome, v in vistas.items():
            escritas = [n for tipo, n in v if tipo == "w"]
            if escritas != esperadas:
                sys.exit(f"{nome} makes {len(escritas)} writes where the program's units are "
                         f"{len(esperadas)}; they part at write {onde_partem(escritas, esperadas)}")
            if nome != "program" and nome[len("replay "):] not in DRENADOS and v != vistas["program"]:
                sys.exit(f"{nome}'s reads and writes part from the program's at call "
                         f"{onde_partem(v, vistas['program'])}")
        print("the program and each replay make the recorded writes, count and lengths, "
              "and the replays but the drained one make the program's reads between them")

        casos = {nome: (c, longa) for nome, c in todos(a.ciclos).items()}
        caminhos = {"/dev/null": os.devnull, "file": os.path.join(pasta, "saida"), "pipe": "|"}
        razoes = {}
        # Each build of the program over the drained replay, on /dev/null,
        # round by round: (median, least, greatest).
        ao_limite = {}
        for sink in (sinks[s] for s in a.saidas):
            corridas = mede(medidor, casos, caminhos[sink], a.repeticoes)
            if sink == "/dev/null":
                for nome in programas:
                    pares = [p[1] / c[1] for p, c in
                             zip(corridas[nome], corridas["replay " + LIMITE])]
                    ao_limite[nome] = (statistics.median(pares), min(pares), max(pares))
            print(f"\n{sink}: {a.repeticoes} interleaved rounds, ms; program / run: "
                  f"the median, least and greatest of its ratios within a round")
            print(f"  {'run':<22}{'cpu':>8}{'min':>8}{'max':>8}{'wall':>8}"
                  f"{'program / run':>15}{'min':>6}{'max':>6}")
            for nome, cs in corridas.items():
                cpus = [c[1] for c in cs]
                pares = [p[1] / c[1] for p, c in zip(corridas["program"], cs)]
                razoes[sink, nome] = statistics.median(pares)
                print(f"  {nome:<22}{statistics.median(cpus) * 1e3:>8.2f}{min(cpus) * 1e3:>8.2f}"
                      f"{max(cpus) * 1e3:>8.2f}{statistics.median(c[0] for c in cs) * 1e3:>8.2f}"
                      + (f"{razoes[sink, nome]:>15.2f}{min(pares):>6.2f}{max(pares):>6.2f}"
                         if nome != "program" else ""))

        por_ciclo = {}
        if shutil.which("valgrind"):
            entradas = {c: grava(bench, pasta, c)[0] for c in (curto, longo)}
            print(f"\ninstructions (callgrind), per cycle = (I({longo}) - I({curto})) / "
                  f"{longo - curto}:")
            print(f"  {'run':<22}{f'I({curto})':>14}{f'I({longo})':>14}{'per cycle':>11}"
                  f"{'program / run':>15}")
            contas = {}
            for c in (curto, longo):
                for nome, comando in todos(c).items():
                    contas[nome, c] = instrucoes(comando, entradas[c])
            for nome in casos:
                por_ciclo[nome] = (contas[nome, longo] - contas[nome, curto]) / (longo - curto)
            for nome in casos:
                print(f"  {nome:<22}{contas[nome, curto]:>14,}{contas[nome, longo]:>14,}"
                      f"{por_ciclo[nome]:>11,.0f}"
                      + (f"{por_ciclo['program'] / por_ciclo[nome]:>15.2f}"
                         if nome != "program" else ""))
        else:
            print("\ninstructions: no valgrind here")

        sair = os.path.join(pasta, "sair.in")
        with open(sair, "w") as f:
            f.write("4\n")
        programa = programas["program"]
        memoria = mede(medidor, {"program": (programa, longa)}, os.devnull, 3)["program"]
        curtas = mede(medidor, {"program": (programa, sair),
                                "minimal": ([os.path.join(bench, "bench_minimo")], sair)},
                      os.devnull, 10 * a.repeticoes)
        minimo_kib = max(c[2] for c in curtas["minimal"])
        print(f"\npeak memory, long session / minimal iostream program: "
              f"{max(c[2] for c in memoria)} / {minimo_kib} KiB = "
              f"{max(c[2] for c in memoria) / minimo_kib:.2f}")
        arranque = [statistics.median(c[0] for c in curtas[n]) for n in ("program", "minimal")]
        print(f"start and quit / minimal iostream program, wall: "
              f"{arranque[0] * 1e3:.2f} / {arranque[1] * 1e3:.2f} ms = "
              f"{arranque[0] / arranque[1]:.2f}")

        colunas = [sinks[s] for s in a.saidas]
        print(f"\nprogram / each lean replay: processor time, {a.ciclos} cycles "
              f"(paired medians), and instructions per cycle")
        print(f"  {'':<22}" + "".join(f"{c:>11}" for c in colunas) + f"{'instr/cycle':>13}")
        for nome in casos:
            if nome == "program":
                continue
            print(f"  {nome:<22}" + "".join(f"{razoes[c, nome]:>11.2f}" for c in colunas)
                  + (f"{por_ciclo['program'] / por_ciclo[nome]:>13.2f}" if por_ciclo else ""))
        for nome in programas:
            if nome in ao_limite:
                mediana, menor, maior = ao_limite[nome]
                print(f"\n{nome} / replay {LIMITE}, processor time on /dev/null: "
                      f"{mediana:.2f} ({menor:.2f} to {maior:.2f}; goal {ATE:.2f})")
            if por_ciclo:
                print(f"{nome} / replay {LIMITE}, instructions per cycle: "
                      f"{por_ciclo[nome] / por_ciclo['replay ' + LIMITE]:.2f} "
                      f"(goal {ATE_INSTRUCOES:.2f})")


if __name__ == "__main__":
    main()
