# The numpy figures that bench/matrix_bench is held against: the same 20 x 20
# operations, median per call in microseconds (Python overhead included).
# Run with /usr/bin/python3; pass "cpu" to time by process time instead of
# wall time, which is the fairer comparison on a loaded machine.
import numpy as np, timeit, statistics, sys, time
CLOCK = time.process_time if "cpu" in sys.argv else time.perf_counter
rng = np.random.default_rng(42)
A = rng.uniform(-1, 1, (20, 20))
C = rng.uniform(-1, 1, (20, 20)) + 1j * rng.uniform(-1, 1, (20, 20))
b = np.arange(1.0, 21.0)
cases = [
  ("inv real", lambda: np.linalg.inv(A)),
  ("inv complex", lambda: np.linalg.inv(C)),
  ("solve real", lambda: np.linalg.solve(A, b)),
  ("solve complex", lambda: np.linalg.solve(C, b)),
  ("det real", lambda: np.linalg.det(A)),
  ("det complex", lambda: np.linalg.det(C)),
  ("eigvals real", lambda: np.linalg.eigvals(A)),
  ("eig real", lambda: np.linalg.eig(A)),
  ("eigvals complex", lambda: np.linalg.eigvals(C)),
  ("eig complex", lambda: np.linalg.eig(C)),
]
for name, f in cases:
    t = timeit.Timer(f, timer=CLOCK)
    n, _ = t.autorange()
    reps = [t.timeit(n) / n * 1e6 for _ in range(7)]
    print(f"{name:16s} median {statistics.median(reps):8.2f} us  min {min(reps):8.2f} us")
