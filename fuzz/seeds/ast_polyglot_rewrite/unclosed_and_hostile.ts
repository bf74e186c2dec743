\
My$Schema\
./s'; evil(); '\\ \
ts\
import a from 'a'
/* open
import b from 'b';
const d = await r.json();
