var s = ''; for (var i = 0; i < 10; i++) { s += 'a$i'; } print('${s.length}');
