class P { int x; P(this.x); int twice() => x * 2; }
enum E { a, b }
var p = P(3); var l = [p.twice(), E.b.index]; l.sort(); var m = {'k': l}; try { throw m; } catch (e) { print(e); }
