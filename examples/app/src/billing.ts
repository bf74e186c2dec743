// Charges cards, takes payments and issues refunds through the Stripe SDK.
import Stripe from 'stripe';

const payments = new Stripe(process.env.STRIPE_SECRET_KEY ?? '', { apiVersion: '2024-06-20' });

export async function chargeCard(customerId: string, amountCents: number, source: string): Promise<string> {
  const charge = await payments.charges.create({
    amount: amountCents,
    currency: 'usd',
    customer: customerId,
    source,
    description: 'Order payment',
  });
  return charge.source?.last4 ?? charge.id;
}

export async function chargeOrder(customerId: string, amountCents: number): Promise<string> {
  const intent = await payments.paymentIntents.create({
    amount: amountCents,
    currency: 'usd',
    customer: customerId,
    confirm: true,
  });
  return intent.id;
}

export async function refundCharge(chargeId: string): Promise<void> {
  await payments.refunds.create({ charge: chargeId });
}

export async function customerEmail(customerId: string): Promise<string | null> {
  const customer = await payments.customers.retrieve(customerId);
  return 'email' in customer ? customer.email : null;
}

// Webhooks arrive from the Payments API with a signature header.
export function verifyWebhook(payload: string, signature: string, secret: string): Stripe.Event {
  return payments.webhooks.constructEvent(payload, signature, secret);
}
